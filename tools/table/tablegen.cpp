// Writes the shipped property table into the game folder from its source,
// unless a table is already there.
//
//   varkonda_tablegen <table source .csv> <SaveTab.dat>

#include "property/property_table.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <table source .csv> <SaveTab.dat>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();

    std::string error;
    const auto records = vk::parseTableSource(text.str(), &error);
    if (!records) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!vk::ensureTable(argv[2], *records)) {
        std::fprintf(stderr, "%s: cannot write the table\n", argv[2]);
        return 1;
    }
    return 0;
}
