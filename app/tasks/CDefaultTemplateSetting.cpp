/*
 * Persists the last-used channel template id as text in an INI file in the program directory, and
 * chooses which template to preselect from it.
 */
#include "CDefaultTemplateSetting.h"

#include <QDir>
#include <QSettings>

namespace {

const QString kKey = QStringLiteral("TEMPLATE/VALUE");

} // namespace

QString CDefaultTemplateSetting::FilePath(const QString& programDirectory)
{
    return QDir(programDirectory).filePath(QStringLiteral("default_setting.ini"));
}

int CDefaultTemplateSetting::Read(const QString& programDirectory)
{
    const QSettings settings(FilePath(programDirectory), QSettings::IniFormat);
    bool ok = false;
    // A missing, empty or non-numeric value reads as kNone; surrounding blanks are allowed, e.g. "
    // 12 " reads 12.
    const int value = settings.value(kKey).toString().trimmed().toInt(&ok);
    return ok ? value : kNone;
}

bool CDefaultTemplateSetting::Write(const QString& programDirectory, int templateId)
{
    // QSettings saves through a temporary file renamed over the old one.
    QSettings settings(FilePath(programDirectory), QSettings::IniFormat);
    settings.setValue(kKey, QString::number(templateId));
    settings.sync();
    // False when the sync reports an access or format error.
    return settings.status() == QSettings::NoError;
}

int CDefaultTemplateSetting::Choose(const std::vector<ILumetraDBInterface::_channel_template_>& templates,
                                    int remembered)
{
    for (const auto& entry : templates)
        if (entry.TEMPLATE_ID == remembered)
            return remembered;
    // A remembered id of 9 against ids 3 and 5 selects 3; an empty list gives kNone.
    return templates.empty() ? kNone : templates.front().TEMPLATE_ID;
}
