#pragma once
// Writing a file without reaching another one through a link. A write is aimed at a Place: the
// folder, opened once, and a name in it. Whatever becomes of the folder's path afterwards (a
// folder renamed, swapped or replaced by a link), what is judged and written through the Place
// stays in the folder that was opened. The new content goes into a file without a name in that
// folder, given the name only once it is whole (renamed over what stood there): a symbolic link
// at the name, or put there after the program checked it, is replaced and never written
// through, a hard link keeps what it held, a reader never sees half a file, and a write that is
// killed or fails leaves nothing beside the name. A log that grows is opened without following
// a link at its name.
//
//   files::NewFile f(place);                 // or files::WriteFile(place, bytes) in one go
//   f.device().write(bytes);
//   if (const QString why = f.commit(); !why.isEmpty()) ... not written, nothing left behind
#include <QFile>
#include <QString>
#include <QTemporaryFile>
#include <functional>
#include <memory>

namespace files {

// The file a name stands for: a symbolic link at the name followed to its end (also when the
// file it names is not there yet); otherwise the name itself. Absolute and cleaned.
QString ResolvedPath(const QString& path);

// A folder opened once and a name in it.
class Place {
public:
    Place() = default;
    // The folder of `path` and its last part, a link standing there included (it is replaced).
    static Place at(const QString& path);
    // What a link at the name reaches, followed to its end: that file's folder and name.
    static Place reached(const QString& path);
    // Another name in the same opened folder.
    Place sibling(const QString& name) const;

    bool isOpen() const;
    QString error() const { return error_; }
    QString named() const { return named_; }         // the path as given, absolute and cleaned
    QString path() const;                            // folder path as opened + name
    QString folderPath() const { return folder_; }
    QString name() const { return name_; }
    bool linked() const { return path() != named_; } // a link at the given name was followed
    int folder() const;                              // the open folder's descriptor (-1 where there is none)

    // What the opened folder holds at `entry` (not followed): nothing, a plain file, a folder, another kind.
    enum class Kind { None, File, Folder, Other };
    Kind kind(const QString& entry) const;
    Kind kind() const { return kind(name_); }
    bool executable(const QString& entry) const;
    // True when the opened folder is the folder `path` names now.
    bool isFolder(const QString& path) const;

private:
    struct Handle;
    std::shared_ptr<Handle> dir_;
    QString named_, folder_, name_, error_;
};

class NewFile {
public:
    explicit NewFile(const Place& place);
    explicit NewFile(const QString& path);  // Place::at(path)
    ~NewFile();                             // a file not put in place is removed
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    bool isOpen() const;
    QIODevice& device();
    // Puts the written file in place of the name: "" when done, else why not (the name then
    // keeps what it had).
    QString commit();
    QString errorString() const;
    // A name that opens the file being written, for a writer that takes a file name (a printer):
    // while it has no name of its own, the open handle's.
    QString reopenPath() const;

private:
    void openAside();
    Place place_;
    QString aside_, error_;                 // aside_: the name of a file made where none without a name can be
    QFile file_;
    bool committed_ = false;
};

// `bytes` as the whole new content of the place or path: "" when written, else why not.
QString WriteFile(const Place& place, const QByteArray& bytes);
QString WriteFile(const QString& path, const QByteArray& bytes);

// Opens the name to append to it (made when missing), refusing a symbolic link at the name and
// a file that is not a plain file of one name: "" when open, else why not.
QString OpenForAppend(QFile& f, const Place& place);
QString OpenForAppend(QFile& f, const QString& path);

// Renames `from` to `to`, each in its own opened folder, replacing what stands at `to` without
// following it: "" when done, else why not.
QString Rename(const Place& from, const Place& to);

// Gives `from` the name of `to` only where nothing stands at it, never replacing, following or
// writing through what does: "" when done; `taken` is set when something stood there (nothing
// then changed).
QString RenameNew(const Place& from, const Place& to, bool* taken = nullptr);

// What the program allows to be written, decided above this layer (its databases and program
// files are not): "" when the place may be written, else the refusal. The program installs its
// check at start; without one every place may be written.
using OutputGuard = std::function<QString(const Place& place)>;
void SetOutputGuard(OutputGuard g);
QString GuardOutput(const Place& place);
// The place to write for `path`: what a link at the name reaches, its folder opened once and
// then judged by the guard. Not open, with `refusal` set, when the guard refused it.
Place GuardedPlace(const QString& path, QString& refusal);

// A scratch file "<stem>XXXXXX" in the temporary folder, open for reading and writing, that
// only this user may read; on Unix without a name, so its bytes leave no trace after a crash.
// Unbuffered, so a write returns what the file took (-1: nothing), also on a full folder.
// Null when the folder cannot take one (an unusable folder reads as "", which would put the
// file in the working folder).
std::unique_ptr<QTemporaryFile> OpenScratchFile(const QString& stem);

} // namespace files
