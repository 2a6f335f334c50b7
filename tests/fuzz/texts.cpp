// Any bytes as a file of texts in each form, and every text in it as a format.
#include <cstdint>

#include "app/localization/composite_format.hpp"
#include "app/localization/localization_data_provider.hpp"
#include "engine/device/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace mg::app;
    using enum LocalizationDataFileFormat;
    mg::SetLogEcho(false);

    const FormatArgument values[] = {INT64_MIN, -1234.5678, "текст", 1e300};
    for (const auto format : {PROPERTIES, XML, JSON}) {
        const auto items =
            LocalizationDataProviderFactory::Create(format)->Parse({reinterpret_cast<const char*>(data), size});
        for (const auto& item : items.value_or(LocalizedTextItems{})) CompositeFormat(item.value, values);
    }
    return 0;
}
