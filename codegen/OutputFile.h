#pragma once
// One generated file. Failures to create or write it are reported by wx's
// file object through wx's log, and the generation goes on without it.
#include <string>

#include <wx/file.h>

namespace kw {

class OutputFile {
public:
    // Creates the file, or empties it when it exists.
    explicit OutputFile(const std::string& path);
    void Write(const std::string& bytes);
    void Close();

private:
    wxFile file_;
};

}  // namespace kw
