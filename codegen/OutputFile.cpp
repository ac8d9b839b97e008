#include "codegen/OutputFile.h"

#include <wx/log.h>

#include "model/WxText.h"

namespace kw {

OutputFile::OutputFile(const std::string& path) {
    // A zero byte would end the name early and open some other file.
    if (path.find('\0') != std::string::npos) {
        wxLogError("can't open file '%s'", PathToWx(path));
        return;
    }
    file_.Open(PathToWx(path), wxFile::write);
    if (file_.IsOpened()) buffer_.reserve(kChunk + kChunk / 4);
}

OutputFile::~OutputFile() { Close(); }

void OutputFile::Flush() {
    if (!file_.IsOpened() || failed_) {
        buffer_.clear();
        return;
    }
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const std::size_t n = file_.Write(buffer_.data() + done, buffer_.size() - done);
        if (n == 0) {  // wx has logged it
            failed_ = true;
            break;
        }
        done += n;
    }
    buffer_.clear();
}

void OutputFile::Close() {
    Flush();
    if (file_.IsOpened()) file_.Close();
}

}  // namespace kw
