#include "run/saved_file.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace cz {
namespace {

// A link at the output's path is moved aside while the file is written, so that QSaveFile
// (which writes to a link's target) creates a file of its own there and never writes through
// the link into what it points to (an input, perhaps). The link is removed once the file is in
// place, and put back when the write fails, so that a failed write changes nothing.
class LinkMovedAside {
 public:
  explicit LinkMovedAside(const QString& path) : path_(QFile::encodeName(path).toStdString()) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path_, error)) return;
    aside_ = path_ + ".link-aside";
    for (int n = 1; std::filesystem::symlink_status(aside_, error).type() !=
                    std::filesystem::file_type::not_found;
         ++n) {
      aside_ = path_ + ".link-aside-" + std::to_string(n);
    }
    std::filesystem::rename(path_, aside_, error);
    if (error) {
      error_ = QString::fromStdString(error.message());
      aside_.clear();
    }
  }
  ~LinkMovedAside() {
    if (aside_.empty()) return;
    std::error_code ignored;
    if (written_) {
      std::filesystem::remove(aside_, ignored);
    } else {
      std::filesystem::rename(aside_, path_, ignored);
    }
  }
  LinkMovedAside(const LinkMovedAside&) = delete;
  LinkMovedAside& operator=(const LinkMovedAside&) = delete;

  const QString& error() const { return error_; }
  void Written() { written_ = true; }

 private:
  std::string path_;
  std::string aside_;  // where the link waits; empty when there is none
  QString error_;
  bool written_ = false;
};

}  // namespace

QString SaveWholeFile(const QString& path, const FileContents& contents) {
  const QFileInfo info(path);
  const QString name = info.fileName();
  if (path.endsWith(QLatin1Char('/')) || name.isEmpty() || name == QLatin1String(".") ||
      name == QLatin1String("..") || (info.isDir() && !info.isSymLink())) {
    return QStringLiteral("the path names a folder, not a file");
  }
  LinkMovedAside link(path);
  if (!link.error().isEmpty()) return link.error();
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  QString error = contents(file);
  if (!error.isEmpty()) {
    file.cancelWriting();
    return error;
  }
  // commit() flushes, syncs the temporary file to disk and renames it; on any failure it
  // removes the temporary file and leaves the old file alone.
  if (!file.commit()) return file.errorString();
  link.Written();
  return {};
}

std::string SaveWholeFile(const std::string& path, std::string_view bytes) {
  const QString reason =
      SaveWholeFile(QFile::decodeName(QByteArray::fromStdString(path)), [bytes](QIODevice& file) {
        const auto size = static_cast<qint64>(bytes.size());
        if (file.write(bytes.data(), size) != size) return file.errorString();
        return QString();
      });
  if (reason.isEmpty()) return {};
  return path + ": cannot write: " + reason.toStdString();
}

}  // namespace cz
