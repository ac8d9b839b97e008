#include "codegen/OutputFile.h"

#include <wx/log.h>

#include "model/WxText.h"

namespace kw {

OutputFile::OutputFile(const std::string& path) : buffer_(std::make_unique<char[]>(kChunk)) {
    // A zero byte would end the name early and open some other file.
    if (path.find('\0') != std::string::npos) {
        wxLogError("can't open file '%s'", PathToWx(path));
        return;
    }
    file_.Open(PathToWx(path), wxFile::write);
}

OutputFile::~OutputFile() { Close(); }

OutputFile& OutputFile::Append(std::string_view bytes) {
    Flush();
    if (bytes.size() >= kChunk) {
        Write(bytes.data(), bytes.size());
    } else {
        std::memcpy(buffer_.get(), bytes.data(), bytes.size());
        used_ = bytes.size();
    }
    return *this;
}

void OutputFile::Flush() {
    Write(buffer_.get(), used_);
    used_ = 0;
}

void OutputFile::Write(const char* data, std::size_t size) {
    if (!file_.IsOpened() || failed_) return;
    std::size_t done = 0;
    while (done < size) {
        const std::size_t n = file_.Write(data + done, size - done);
        if (n == 0) {  // wx has logged it
            failed_ = true;
            break;
        }
        done += n;
    }
}

void OutputFile::Close() {
    Flush();
    if (file_.IsOpened()) file_.Close();
}

}  // namespace kw
