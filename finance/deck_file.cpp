#include "finance/deck_file.h"

#include "text/cp1250.h"

#include <algorithm>

namespace vk {

std::vector<std::string> parseDeck(std::string_view bytes) {
    if (bytes.size() > MaxDeckBytes) {
        bytes = bytes.substr(0, MaxDeckBytes);
        const auto end = bytes.find_last_of("\r\n");
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(0, end + 1);
    }
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);

    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < bytes.size() && lines.size() < static_cast<std::size_t>(MaxDeckEntries)) {
        const auto end = std::min(bytes.find_first_of("\r\n", pos), bytes.size());
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end;
        if (pos < bytes.size() && bytes[pos] == '\r')
            ++pos;
        if (pos < bytes.size() && bytes[pos] == '\n') // LF, or the LF of CR LF
            ++pos;
    }

    // One encoding for the whole file: an editor saves a file in one.
    const bool utf8 = std::all_of(lines.begin(), lines.end(),
                                  [](std::string_view line) { return isValidUtf8(line); });
    std::vector<std::string> entries;
    entries.reserve(lines.size());
    for (const std::string_view line : lines)
        entries.push_back(utf8 ? std::string(line) : cp1250ToUtf8(line));
    return entries;
}

std::optional<std::vector<std::string>> readDeck(const std::string& path, FileSteps& files) {
    if (path.empty())
        return std::nullopt;
    // Read past the limit, so that parseDeck sees that the file goes on.
    const FileRead file = files.readUpTo(path, MaxDeckBytes + 1);
    if (!file.present())
        return std::nullopt;
    return parseDeck(file.bytes);
}

namespace {

struct RememberedDeck {
    FileSteps* files;
    std::string path;
    FileStamp stamp;
    std::shared_ptr<const std::vector<std::string>> entries;
};

} // namespace

std::shared_ptr<const std::vector<std::string>> rememberedDeck(const std::string& path,
                                                               FileSteps& files) {
    // The two decks, and room for a test's or a tool's folder beside them.
    constexpr std::size_t MostRemembered = 4;
    static std::vector<RememberedDeck> remembered;
    const auto same = [&](const RememberedDeck& d) { return d.files == &files && d.path == path; };

    if (path.empty())
        return nullptr;
    // Looked at before it is read: a change made while it is being read
    // leaves an older stamp beside the entries, so it is read again next time.
    const std::optional<FileStamp> stamp = files.stamp(path);
    const auto known = std::find_if(remembered.begin(), remembered.end(), same);
    if (known != remembered.end() && stamp && known->stamp == *stamp)
        return known->entries;
    if (known != remembered.end())
        remembered.erase(known);
    if (!stamp)
        return nullptr;

    const FileRead file = files.readUpTo(path, MaxDeckBytes + 1);
    if (!file.present())
        return nullptr;
    auto entries = std::make_shared<const std::vector<std::string>>(parseDeck(file.bytes));
    // Only a file read whole, as long as it was looked at, is kept.
    if (file.bytes.size() == std::min<std::uint64_t>(stamp->size, MaxDeckBytes + 1)) {
        if (remembered.size() >= MostRemembered)
            remembered.erase(remembered.begin());
        remembered.push_back({&files, path, *stamp, entries});
    }
    return entries;
}

int cardNumber(double r) {
    // The negated test also catches NaN.
    if (!(r >= 0.0))
        return FirstDrawnCard;
    if (r >= 1.0)
        return LastDrawnCard;
    // Just below 1, 15 r + 1 can round up to 16.
    const int card = static_cast<int>(15 * r + 1);
    return std::clamp(card, FirstDrawnCard, LastDrawnCard);
}

} // namespace vk
