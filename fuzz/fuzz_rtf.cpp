// The help pages' RTF reader on arbitrary bytes: whatever it accepts comes
// back as well-formed UTF-8 in sensible styles, and a file cut short is
// still read.

#include "fuzz/fuzz_support.h"

#include "info/rtf_reader.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

void checkDocument(const vk::RtfDocument& doc) {
    std::string joined;
    for (std::size_t p = 0; p < doc.paragraphs.size(); ++p) {
        if (p > 0)
            joined += '\n';
        for (const vk::RtfRun& run : doc.paragraphs[p].runs) {
            FUZZ_CHECK(!run.text.empty());
            const auto chars = vk::fuzz::decodeUtf8(run.text);
            FUZZ_CHECK(chars);
            for (const char32_t c : *chars)
                FUZZ_CHECK(c >= 0x20 || c == U'\t' || c == U'\n');
            FUZZ_CHECK(run.style.halfPoints >= 2 && run.style.halfPoints <= 400);
            if (run.style.colour)
                FUZZ_CHECK(*run.style.colour <= 0xFFFFFFu);
            joined += run.text;
        }
    }
    FUZZ_CHECK(doc.plainText() == joined);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto doc = vk::readRtf(input);
    if (input.substr(0, 5) != "{\\rtf")
        FUZZ_CHECK(!doc);
    if (!doc)
        return 0;
    checkDocument(*doc);
    // Cutting a document never makes it nest deeper, so every cut reads too.
    const auto cut = vk::readRtf(input.substr(0, 5 + (size - 5) / 2));
    FUZZ_CHECK(cut);
    checkDocument(*cut);
    return 0;
}
