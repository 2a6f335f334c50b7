// The files that the plugin writes.
#pragma once

#include "schema.hpp"

namespace mg::plugin {

// The file's enums, and its messages by name only.
Code ForwardHeader(const File* file);

// The file's messages, as aggregates.
Code Header(const Schema& schema, const File* file);

// Their readers, writers, equality and descriptions.
Code Source(const Schema& schema, const File* file);

// The table of all types by key.
Code TypeTable(const Schema& schema);

}  // namespace mg::plugin
