#pragma once
// Writing a file without reaching another one through a link. The new content goes into a file
// made anew beside the name (never opened through a link) and is renamed over the name whole:
// a symbolic link standing at the name, or put there after the program checked it, is replaced
// and never written through, a hard link keeps what it held, and a reader never sees half a
// file. A log that grows is opened without following a link at its name.
//
//   files::NewFile f(path);                  // or files::WriteFile(path, bytes) in one go
//   f.device().write(bytes);
//   if (const QString why = f.commit(); !why.isEmpty()) ... not written, nothing left behind
#include <QFile>
#include <QString>
#include <functional>
#include <memory>

namespace files {

// The file a name stands for: a symbolic link at the name followed to its end (also when the
// file it names is not there yet); otherwise the name itself. Absolute and cleaned.
QString ResolvedPath(const QString& path);

class NewFile {
public:
    explicit NewFile(const QString& path);
    ~NewFile();                             // a file not put in place is removed
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    bool isOpen() const;
    QIODevice& device();
    // Puts the written file in place of the name: "" when done, else why not (the name then
    // keeps what it had).
    QString commit();
    QString errorString() const;

private:
    QString path_, aside_, error_;
    QFile file_;
    bool committed_ = false;
};

// `bytes` as the whole new content of `path`: "" when written, else why not.
QString WriteFile(const QString& path, const QByteArray& bytes);

// Opens `path` to append to it (made when missing), refusing a symbolic link at the name and a
// file that is not a plain file of one name: "" when open, else why not.
QString OpenForAppend(QFile& f, const QString& path);

// What the program allows to be written, decided above this layer (its databases and program
// files are not): "" when `path` may be written, else the refusal; the check follows a link at
// the name itself. The program installs its check at start; without one every path may be
// written.
using OutputGuard = std::function<QString(const QString& path)>;
void SetOutputGuard(OutputGuard g);
QString GuardOutput(const QString& path);
// The file to write for `path`: ResolvedPath(path), taken once, after the guard allowed the
// name and that file. "" with `refusal` set when it did not.
QString GuardedTarget(const QString& path, QString& refusal);

} // namespace files
