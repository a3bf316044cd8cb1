#pragma once
// Golden files: what a run must print, byte for byte, kept in nimbrel-data/testdata. With NIMBREL_WRITE_GOLDEN set
// in the environment, a test writes what it got there instead, to be read over before it is committed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace nimbrel::companion::testing {

inline void ExpectGolden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(NIMBREL_DATA_TESTDATA) + "/" + name;
    if (std::getenv("NIMBREL_WRITE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden file " << path;
    const std::string expected(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(actual, expected) << "differs from " << path;
}

}  // namespace nimbrel::companion::testing
