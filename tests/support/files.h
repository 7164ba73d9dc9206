#pragma once

// Whole files as bytes, for tests that check a file format byte for byte.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vk::test {

inline std::vector<unsigned char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text of a file as it stands, or Missing where there is none.
inline const std::string Missing = "<missing>";

inline std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Missing;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The files this process holds open, where the system lists them: a test that
// checks nothing stays open skips where it cannot count.
inline const std::filesystem::path OpenFilesList = "/proc/self/fd";
inline long openFileCount() {
    return static_cast<long>(std::distance(std::filesystem::directory_iterator(OpenFilesList),
                                           std::filesystem::directory_iterator()));
}

} // namespace vk::test
