// The in-memory INI file of the settings and theme-file tests, in both of its views: the
// bytes as stored (Windows-1251, as the program writes them) and the UTF-8 text they decode
// to. `setText` stores text encoded as the program would; `setBytes` stores bytes as given.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ui/headless/files_headless.h"

namespace qim_test {

class IniFileFixture : public testing::Test {
protected:
    explicit IniFileFixture(std::string path) : path_(std::move(path)) {}

    void setText(const std::string& utf8) { files.setFile(path_, codec.toAnsi(utf8)); }
    void setBytes(const std::string& bytes) { files.setFile(path_, bytes); }
    // The file as stored now, or "<none>" when there is none.
    [[nodiscard]] std::string storedBytes() const { return files.fileText(path_).value_or("<none>"); }
    [[nodiscard]] std::string storedText() { return codec.fromAnsi(storedBytes()); }

    ui::MemoryFileSystem files;
    ui::Cp1251Codec codec;

private:
    std::string path_;
};

}  // namespace qim_test
