// Any bytes, as a label's text: they are parsed, shaped and set, and escaping them leaves no tag alive.
#include <cstdint>
#include <cstdlib>

#include "engine/text/text_block.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace mg;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (ToPlainText(ParseRichText(EscapeRichText(text), 32)) != ToPlainText(ParsePlainText(text))) std::abort();

    const Paragraph paragraph(ParseRichText(text, 32), static_cast<Font>(size % 4));
    const TextBlock block(paragraph, {.box = {{0, 0}, {size % 300, 100}}, .fontSize = 32, .minFontSize = 18});
    int next = 0;
    for (const TextLine& line : block.set.lines) {
        if (line.first != next || !std::isfinite(block.PenAt(paragraph, line.end).x)) std::abort();
        next = line.end;
    }
    if (next != std::ssize(paragraph.Characters())) std::abort();
    return 0;
}
