// The protoc plugin that turns src/protocol/ into C++. It needs all the files in one run, to number the types.
#include <memory>

#include <google/protobuf/compiler/code_generator.h>
#include <google/protobuf/compiler/plugin.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream.h>

#include "generators.hpp"

namespace mg::plugin {

namespace {

using google::protobuf::compiler::GeneratorContext;

// The coded stream is a temporary that ends with its statement. Its destructor returns the unused
// part of the buffer to the stream below, so that stream has to outlive it.
void Save(GeneratorContext& context, const std::string& path, const Code& code) {
    const std::unique_ptr<google::protobuf::io::ZeroCopyOutputStream> stream(context.Open(path));
    google::protobuf::io::CodedOutputStream(stream.get()).WriteString(code.Text());
}

class Generator : public google::protobuf::compiler::CodeGenerator {
public:
    // Type keys count from zero within this file alone here, so they can differ from those of a
    // run over more files.
    bool Generate(const File* file, const std::string& parameter, GeneratorContext* context,
                  std::string* error) const override {
        return GenerateAll({file}, parameter, context, error);
    }

    bool GenerateAll(const std::vector<const File*>& files, const std::string&, GeneratorContext* context,
                     std::string* error) const override {
        try {
            // Checks the files and settles the type keys before anything is opened, so a refused
            // schema ends in the catch below with no output.
            const Schema schema(files);
            for (const File* file : files) {
                Save(*context, Stem(file) + "_fwd.hpp", ForwardHeader(file));
                Save(*context, Stem(file) + ".hpp", Header(schema, file));
                Save(*context, Stem(file) + ".cpp", Source(schema, file));
            }
            // Written once, after the loop, because the table covers the types of the whole run.
            Save(*context, "protocol/known_types.cpp", TypeTable(schema));
            return true;
        } catch (const std::runtime_error& problem) {
            *error = problem.what();
            return false;
        }
    }
};

}  // namespace

}  // namespace mg::plugin

int main(int argc, char** argv) {
    const mg::plugin::Generator generator;
    return google::protobuf::compiler::PluginMain(argc, argv, &generator);
}
