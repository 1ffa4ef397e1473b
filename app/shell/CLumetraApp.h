#pragma once
// The application: the start-up sequence (with "--task ID" or a task
// directory named on the command line), the exit, and the key routing that
// runs before any window sees a key. Lives on the user-interface thread beside
// the QApplication, which it watches through an application event filter.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <optional>

class CGlobalObject;
class CMainFrame;
class QKeyEvent;
class QWidget;

class CLumetraApp : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* SettingsKey = "Lumetra2018_V1";
    static constexpr const char* ApplicationId = "Lumetra.AppID.NoVersio1n";

    explicit CLumetraApp(CGlobalObject& global, QObject* parent = nullptr);
    ~CLumetraApp() override;

    // The start-up sequence; false ends the process.
    bool InitInstance();
    // Closes the main window and releases the store.
    int ExitInstance();

    CMainFrame* MainFrame() const;

    // A task directory named on the command line: its stored task opened, or
    // the directory imported and then opened; one that cannot be imported
    // says why and the program goes on as usual.
    void OpenTaskDirectory(const QString& directory);

    // The About commands: the modal About box.
    void OnAppAbout();

    // The base database's connection string for a program directory.
    static QString ConnectionStringFor(const QString& programDirectory);
    // The task "--task ID" asks to open after start-up; nothing without the
    // option, and a message on stderr for a value that is no task id.
    static std::optional<int> StartupTask(const QStringList& arguments);

    // The hotkey functions (KeyID of hotkey.ini).
    enum HotKeyFunction { HotKeyValid = 0, HotKeyInvalid = 1, HotKeyPending = 2, HotKeyValidAndAbove = 3 };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectBaseDatabase();
    void installStoreMessageBox();
    static void discardSavedWindowState();
    bool routeKeyPress(QKeyEvent* event, const QWidget* receiver);
    // The defect list's operation of the hotkey function; -1 does nothing.
    void dispatchHotKey(int keyId);
    void openStartupTask();
    void openStartupDirectory();

    CGlobalObject& global_;
    QPointer<CMainFrame> frame_;
    const QEvent* lastRoutedKey_ = nullptr;
    quint64 lastRoutedTimestamp_ = 0;
    int lastRoutedKeyCode_ = 0;
};
