/*
 * Gives a test its own directory for files: the constructor names it after the running test and
 * the process id and creates it empty, and the destructor deletes it.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

/// A fresh folder per test (tests run in parallel processes), removed afterwards.
class TestFolder {
public:
    TestFolder() {
        // This is null outside a running test, so a TestFolder can't be a global built before the
        // tests start.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterised test names contain slashes, which would otherwise nest folders.
        for (char& c : name)
            if (c == '/') c = '_';
        _path = std::filesystem::temp_directory_path() / ("brannoch_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TestFolder() {
        // With an error_code a failed delete doesn't throw; an exception leaving a destructor
        // would end the process.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(_path / file, std::ios::binary) << text;
    }
    std::string Read(const std::string& file) const { return ReadPath(_path / file); }
    static std::string ReadPath(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path _path;
};
