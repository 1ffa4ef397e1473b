#pragma once
// The SQLite connection of one defect store to one defect file, under a Qt SQL
// connection name of its own. Opening never creates a missing file, waits up
// to BusyTimeoutMs for another writer's lock, and reads the schema once so a
// file that is not an SQLite database is refused at once. Qt SQL connections
// belong to the thread that opened them: callers reopen on another thread
// (OpenedOnThisThread). A file replaced under the same name (renamed over
// it) leaves the connection on the old file; IsReplaced notices that with
// one stat. Opening costs a file open and one tiny query; errors come back
// as text.

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>
#include <thread>

class CFaultConnection
{
public:
    static constexpr int BusyTimeoutMs = 5000;

    CFaultConnection();
    ~CFaultConnection();
    CFaultConnection(const CFaultConnection&) = delete;
    CFaultConnection& operator=(const CFaultConnection&) = delete;

    bool Open(const QString& filePath, QString* error);
    void Close();
    // How long a write waits for another writer's lock, from the next open.
    void SetBusyTimeout(int milliseconds) { busyTimeoutMs_ = milliseconds; }

    // True when the path no longer names the file the connection has open.
    bool IsReplaced() const;

    bool IsOpen() const;
    bool IsOn(const QString& filePath) const { return IsOpen() && filePath_ == filePath; }
    bool OpenedOnThisThread() const { return owner_ == std::this_thread::get_id(); }
    const QSqlDatabase& Database() const { return db_; }

private:
    QString name_;
    QString filePath_;
    QSqlDatabase db_;
    // Whether name_ stands in the SQL module's registry: only then is the
    // registry touched, as at exit it may be gone already.
    bool registered_ = false;
    std::thread::id owner_;
    int busyTimeoutMs_ = BusyTimeoutMs;
    // The opened file's identity, to tell a file renamed over it.
    quint64 device_ = 0;
    quint64 inode_ = 0;
};
