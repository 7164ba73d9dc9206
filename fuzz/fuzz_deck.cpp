// The deck reader on arbitrary bytes: empty, short, over-long, binary and
// mixed-encoding files. Whatever comes in, the card window gets at most 101
// entries of valid UTF-8 without line ends, the file on disk reads the same
// as the bytes, and every number the generator could give draws a card 1-15.

#include "fuzz/fuzz_support.h"

#include "finance/deck_file.h"
#include "text/cp1250.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

std::string withoutLineEnds(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (c != '\r' && c != '\n')
            out += c;
    return out;
}

// Short inputs, where the entries must be the text itself in one of the
// two encodings, line ends left out.
void checkContent(std::string_view input, const std::vector<std::string>& entries) {
    std::size_t lineEnds = 0;
    for (const char c : input)
        lineEnds += c == '\r' || c == '\n';
    if (input.size() > vk::MaxDeckBytes || lineEnds >= static_cast<std::size_t>(vk::MaxDeckEntries))
        return;
    if (input.starts_with("\xEF\xBB\xBF"))
        input.remove_prefix(3);
    std::string joined;
    for (const std::string& entry : entries)
        joined += entry;
    // Judged with the line ends in place: a character cut by one is no
    // character.
    const bool utf8 = vk::fuzz::decodeUtf8(input).has_value();
    const std::string bare = withoutLineEnds(input);
    FUZZ_CHECK(joined == (utf8 ? bare : vk::cp1250ToUtf8(bare)));
}

void checkFile(std::string_view input, const std::vector<std::string>& entries) {
    const char* dir = std::getenv("TMPDIR");
    const std::string path = std::string(dir && *dir ? dir : "/tmp") + "/fuzz_deck." +
                             std::to_string(::getpid()) + ".txt";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    const auto read = vk::readDeck(path);
    std::remove(path.c_str());
    FUZZ_CHECK(read && *read == entries);
    FUZZ_CHECK(!vk::readDeck(path));
}

void checkCards(std::string_view input) {
    for (std::size_t at = 0; at + sizeof(double) <= input.size() && at < 64; at += sizeof(double)) {
        double r;
        std::memcpy(&r, input.data() + at, sizeof r);
        const int card = vk::cardNumber(r);
        FUZZ_CHECK(card >= vk::FirstDrawnCard && card <= vk::LastDrawnCard);
    }
    for (const double r : {0.0, 1.0, -0.0, std::numeric_limits<double>::denorm_min(),
                           1.0 - std::numeric_limits<double>::epsilon() / 2,
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()}) {
        const int card = vk::cardNumber(r);
        FUZZ_CHECK(card >= vk::FirstDrawnCard && card <= vk::LastDrawnCard);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> entries = vk::parseDeck(input);
    FUZZ_CHECK(entries.size() <= static_cast<std::size_t>(vk::MaxDeckEntries));
    for (const std::string& entry : entries) {
        FUZZ_CHECK(vk::fuzz::decodeUtf8(entry));
        FUZZ_CHECK(entry.find_first_of("\r\n") == std::string::npos);
    }
    checkContent(input, entries);
    checkFile(input, entries);
    checkCards(input);
    return 0;
}
