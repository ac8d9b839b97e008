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
}

void OutputFile::Write(const std::string& bytes) {
    if (!file_.IsOpened()) return;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t n = file_.Write(bytes.data() + done, bytes.size() - done);
        if (n == 0) return;  // wx has logged it
        done += n;
    }
}

void OutputFile::Close() {
    if (file_.IsOpened()) file_.Close();
}

}  // namespace kw
