/*
 * Holds the program-wide state in one object, made on first use by theGlobal. The constructor
 * creates the defect store and the store interface and points the hotkey file at the program
 * directory. The destructor clears the open readers and then releases the store.
 */
#include "CGlobalObject.h"

#include "CFaultStore.h"
#include "CHotKeyFile.h"
#include "FaultMenus.h"
#include "LumetraDBExport.h"
#include "ProgramDirectory.h"

CGlobalObject::CGlobalObject()
    : FaultStore(std::make_unique<CFaultStore>()), HotKeyFile(ProgramPath(QStringLiteral("hotkey.ini")))
{
    CreateDBInstance(&DBInterface);
}

CGlobalObject::~CGlobalObject()
{
    OpenReaders.Clear();
    // The application releases the store at exit; one still held here (a test,
    // an early return) is released so that nothing is left behind.
    ReleaseDBInterface();
}

void CGlobalObject::ReleaseDBInterface()
{
    if (DBInterface) {
        DBInterface->Release();
        DBInterface = nullptr;
    }
}

int CGlobalObject::LoadTrackDefines()
{
    TrackDefines.clear();
    return DBInterface ? DBInterface->GetAllTracks(TrackDefines) : 0;
}

const _TRACK_DEFINE_STRUCT_* CGlobalObject::FindTrackDefine(int trackId) const
{
    for (const _TRACK_DEFINE_STRUCT_& define : TrackDefines)
        if (define.TrackID == trackId)
            return &define;
    return nullptr;
}

const QBrush* CGlobalObject::GetBackgroundBrush() const
{
    // A brush with no style counts as no background, so callers get null instead of an empty
    // brush.
    return BackgroundBrush.style() == Qt::NoBrush ? nullptr : &BackgroundBrush;
}

void CGlobalObject::LoadHotKeys() { HotKeys = CHotKeyFile(HotKeyFile).Load(); }

bool CGlobalObject::SaveHotKeys(const std::vector<_HOT_KEY_STRUCT_>& hotKeys)
{
    return CHotKeyFile(HotKeyFile).Save(hotKeys);
}

int CGlobalObject::MatchHotKey(int virtualKey, Qt::KeyboardModifiers modifiers) const
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    for (const _HOT_KEY_STRUCT_& hotKey : HotKeys) {
        // A hotkey qualifies only when its key is exactly one character whose code equals the key
        // value; empty or longer keys are skipped.
        if (hotKey.AlphaKey.size() != 1 || hotKey.AlphaKey[0].unicode() != virtualKey)
            continue;
        // A "Ctrl" or "Shift" entry fits whenever that modifier is held, even along with the other
        // one, while a "无" entry needs both released. With Ctrl+Shift held, the first entry for
        // the key with either modifier wins.
        const bool fits = (hotKey.Modifier == QLatin1String("Ctrl") && ctrl)
                          || (hotKey.Modifier == QLatin1String("Shift") && shift)
                          || (hotKey.Modifier == QStringLiteral("无") && !ctrl && !shift);
        if (fits)
            return hotKey.KeyID;
    }
    return -1;
}

QString CGlobalObject::GetHotKeyLabel(int function) const
{
    // The same label the control gives its state items.
    return HotKeyLabel(HotKeys, function);
}

CGlobalObject& theGlobal()
{
    static CGlobalObject global;
    return global;
}
