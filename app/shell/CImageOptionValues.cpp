/*
 * Holds the drawing options as a plain record and moves them between the option store and the
 * dialog. Load reads colours, six list choices, zoom and seven switches through CAppOptions, using
 * a fallback for each absent key, and copies the channel definitions of the open task. The dialog
 * edits such a copy, FirstProblem checks it, and WriteChanges compares it with the record Load
 * returned so that only changed keys are written. The six lists are driven by one static table,
 * whose order fixes the order of loading, checking and writing. Its member pointers let one loop
 * read, set and compare each list field.
 */
#include "CImageOptionValues.h"

#include "CAppOptions.h"

#include <algorithm>

namespace {

// Inclusive limits checked by FirstProblem for each channel scale and for the zoom.
constexpr double MinTrackScale = 0.1;
constexpr double MaxTrackScale = 10.0;
constexpr double MinZoom = 0.01;
constexpr double MaxZoom = 100.0;

// One entry per integer with that integer as data; for example (1, 6, "%1 帧") gives six entries
// with data 1 to 6.
std::vector<CImageOptionValues::Choice> NumberedChoices(int first, int last, const QString& format)
{
    std::vector<CImageOptionValues::Choice> choices;
    for (int n = first; n <= last; ++n)
        choices.push_back({format.arg(n), n});
    return choices;
}

// One drop-down list of the dialog: where its value is kept and stored,
// what it shows when the key is absent, its entries and the message when
// nothing is chosen. In the order of the checks and of the writes.
struct ChoiceField
{
    CImageOptionValues::Field field;
    const char* key;
    // Pointer to the int member of the record that holds this list's value, used with .* and ->*
    // to read and set it generically.
    int CImageOptionValues::*member;
    // The value Load uses when the key is not stored.
    int absent;
    std::vector<CImageOptionValues::Choice> choices;
    const char* missingMessage;
};

const std::vector<ChoiceField>& ChoiceFields()
{
    using Field = CImageOptionValues::Field;
    using Values = CImageOptionValues;
    // Built once, on the first call, and kept for the life of the program, so the pointers
    // FindChoiceField returns stay valid.
    static const std::vector<ChoiceField> fields = {
        {Field::HorzAlign, "HorzAlign", &Values::HorzAlign, 0,
         {{QStringLiteral("中心对齐"), 0}, {QStringLiteral("左对齐"), 1}}, "对齐方式：水平方向 必须要设置"},
        {Field::VertAlign, "VertAlign", &Values::VertAlign, 0,
         {{QStringLiteral("中心对齐"), 0}, {QStringLiteral("顶对齐"), 1}}, "对齐方式：垂直方向 必须要设置"},
        {Field::FramesPerScreen, "ZhenCount", &Values::FramesPerScreen, 1, NumberedChoices(1, 6, QStringLiteral("%1 帧")),
         "绘图模式：轨道显示帧数 必须要设置"},
        {Field::PaintMode, "PaintMode", &Values::PaintMode, 0,
         {{QStringLiteral("Direct3D"), 0}, {QStringLiteral("Direct3D立即模式"), 1}}, "绘图模式：渲染模式 必须要设置"},
        {Field::HScrollSpeed, "HScrollSpeed", &Values::HScrollSpeed, 1, NumberedChoices(1, 10, QStringLiteral("%1")),
         "滚动设置：水平方向 必须要设置"},
        {Field::VScrollSpeed, "VScrollSpeed", &Values::VScrollSpeed, 1, NumberedChoices(1, 10, QStringLiteral("%1")),
         "滚动设置：垂直方向 必须要设置"},
    };
    return fields;
}

// Null for the two numbers.
const ChoiceField* FindChoiceField(CImageOptionValues::Field field)
{
    const auto& fields = ChoiceFields();
    const auto found = std::find_if(fields.begin(), fields.end(), [field](const ChoiceField& f) { return f.field == field; });
    return found == fields.end() ? nullptr : &*found;
}

// Written as the design writes integers and colours.
QString IntText(qint64 value) { return QString::number(qint32(value)); }

// Answers the first definition with that TrackID, or null when none has it.
const _TRACK_DEFINE_STRUCT_* FindChannel(const std::vector<_TRACK_DEFINE_STRUCT_>& channels, int trackId)
{
    const auto found = std::find_if(channels.begin(), channels.end(),
                                    [trackId](const _TRACK_DEFINE_STRUCT_& c) { return c.TrackID == trackId; });
    return found == channels.end() ? nullptr : &*found;
}

} // namespace

const std::array<const char*, CImageOptionValues::SwitchCount>& CImageOptionValues::SwitchKeys()
{
    static const std::array<const char*, SwitchCount> keys = {"DivLine",    "DivFull",    "BlueBox", "DropBox",
                                                              "ThreadLoad", "ExchangeLR", "ReadOnly"};
    return keys;
}

const std::vector<CImageOptionValues::Choice>& CImageOptionValues::ChoicesFor(Field field)
{
    // An empty static list, so a reference can be returned for the two number fields as well.
    static const std::vector<Choice> none;
    const ChoiceField* list = FindChoiceField(field);
    return list ? list->choices : none;
}

void CImageOptionValues::SetChoice(Field field, int data)
{
    // Does nothing for TrackScale and Zoom, which have no table entry.
    if (const ChoiceField* list = FindChoiceField(field))
        this->*list->member = data;
}

int CImageOptionValues::ChoiceOf(Field field) const
{
    const ChoiceField* list = FindChoiceField(field);
    return list ? this->*list->member : NoChoice;
}

CImageOptionValues CImageOptionValues::Load(ILumetraDBInterface* store, const Task* openTask)
{
    const CAppOptions options(store);
    CImageOptionValues values;
    // An absent background key gives white and an absent foreground key gives 0. The stored long
    // is narrowed to 32 bits.
    values.BackColor = quint32(options.StoredLong("BGColorEx").value_or(0xFFFFFF));
    values.ForeColor = quint32(options.StoredLong("FGColorEx").value_or(0));
    // Absent list choices show the first entry of their list.
    for (const ChoiceField& choice : ChoiceFields())
        values.*choice.member = options.StoredLong(choice.key).value_or(choice.absent);
    values.Zoom = options.StoredDouble("DefaultZoomMany").value_or(0.4);
    for (int i = 0; i < SwitchCount; ++i)
        values.Switches[i] = options.StoredInt(SwitchKeys()[i]).value_or(0);

    std::vector<_TRACK_DEFINE_STRUCT_> all;
    // Channels are copied only when there is a task and a store and GetAllTracks answers 1. A file
    // whose TrackID has no definition is skipped, so Channels can hold fewer entries than the task
    // has files.
    if (openTask && store && store->GetAllTracks(all) == 1) {
        for (const auto& file : openTask->files)
            if (const _TRACK_DEFINE_STRUCT_* channel = FindChannel(all, file.TrackID))
                values.Channels.push_back(*channel);
    }
    return values;
}

void CImageOptionValues::RestoreDefaults()
{
    BackColor = 0xFFFFFF;
    ForeColor = 0x000000;
    HorzAlign = 0;
    VertAlign = 0;
    // These defaults differ from Load's fallbacks for absent keys. For example, FramesPerScreen
    // becomes 2 here but 1 for an absent key, and each scroll speed becomes 4 here but 1.
    FramesPerScreen = 2;
    PaintMode = 0;
    HScrollSpeed = 4;
    VScrollSpeed = 4;
    for (_TRACK_DEFINE_STRUCT_& channel : Channels)
        channel.TrackScale = 1.0;
    Zoom = 0.4;
    // "DivFull" keeps its current value. Of the others, only DivLine and ThreadLoad become 1.
    const int divFull = Switches[DivFullSwitch];
    Switches = {1, divFull, 0, 0, 1, 0, 0};
}

std::optional<CImageOptionValues::Problem> CImageOptionValues::FirstProblem() const
{
    for (const ChoiceField& field : ChoiceFields()) {
        const int chosen = this->*field.member;
        // A value is refused when it is no entry's data. NoChoice (-1) is always refused, and so
        // is a FramesPerScreen of 7.
        if (std::none_of(field.choices.begin(), field.choices.end(), [chosen](const Choice& c) { return c.data == chosen; }))
            return Problem{field.field, QString::fromUtf8(field.missingMessage)};
    }
    for (size_t i = 0; i < Channels.size(); ++i) {
        const double scale = Channels[i].TrackScale;
        // Written so that a scale that is not a number fails as well.
        if (!(scale >= MinTrackScale && scale <= MaxTrackScale))
            return Problem{Field::TrackScale,
                           QStringLiteral("轨道:%1 \r\n      轨道比例必须介于0.1 到 10.0 之间, 请重新输入")
                               .arg(Channels[i].TrackName),
                           int(i)};
    }
    if (!(Zoom >= MinZoom && Zoom <= MaxZoom))
        return Problem{Field::Zoom, QStringLiteral("显示比例必须介于0.01 到 100.0 之间, 请重新输入。")};
    return std::nullopt;
}

QStringList CImageOptionValues::WriteChanges(ILumetraDBInterface& store, const CImageOptionValues& loaded,
                                             QStringList* refused) const
{
    QStringList written;
    // A store answer of 1 counts as written. Any other answer adds the key to `refused`, when a
    // list was passed.
    const auto note = [&](const QString& key, int stored) {
        if (stored == 1)
            written << key;
        else if (refused)
            *refused << key;
    };
    const auto writeWhenChanged = [&](const char* key, bool changed, const QString& text) {
        if (changed)
            note(QLatin1String(key), store.SetAppOption(QLatin1String(key), text));
    };
    writeWhenChanged("BGColorEx", BackColor != loaded.BackColor, IntText(BackColor));
    writeWhenChanged("FGColorEx", ForeColor != loaded.ForeColor, IntText(ForeColor));
    for (const ChoiceField& field : ChoiceFields())
        writeWhenChanged(field.key, this->*field.member != loaded.*field.member, IntText(this->*field.member));
    // "%f" writes six decimals, so 0.4 is stored as "0.400000". The change test itself compares
    // the doubles exactly.
    writeWhenChanged("DefaultZoomMany", Zoom != loaded.Zoom, QString::asprintf("%f", Zoom));
    for (const _TRACK_DEFINE_STRUCT_& channel : Channels) {
        const _TRACK_DEFINE_STRUCT_* before = FindChannel(loaded.Channels, channel.TrackID);
        // A channel with no match in `loaded` is always written.
        if (before && before->TrackScale == channel.TrackScale)
            continue;
        note(QStringLiteral("TrackScale:%1").arg(channel.TrackID),
             store.UpdateTrackScale(channel.TrackID, channel.TrackScale));
    }
    for (int i = 0; i < SwitchCount; ++i)
        writeWhenChanged(SwitchKeys()[i], Switches[i] != loaded.Switches[i], IntText(IsTicked(Switches[i]) ? 1 : 0));
    return written;
}
