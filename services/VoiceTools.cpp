#include "VoiceTools.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {

QString findProgram(const QString &name, const QStringList &folders)
{
    // An empty folder list would make findExecutable search the system PATH, so an
    // empty search path means that nothing is installed.
    if (folders.isEmpty())
        return {};
    return QStandardPaths::findExecutable(name, folders);
}

// Festival keeps its voices in share/festival/voices/<language>/<voice> beside the
// bin folder it runs from; the HTS voice is a package of its own (festvox-us-slt-hts).
bool hasHtsVoice(const QString &festival)
{
    const QString real = QFileInfo(festival).canonicalFilePath();
    QDir voices(QFileInfo(real).absolutePath() + QStringLiteral("/../share/festival/voices"));
    const QStringList languages = voices.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &language : languages) {
        if (QFileInfo(voices.filePath(language + QStringLiteral("/cmu_us_slt_arctic_hts"))).isDir())
            return true;
    }
    return false;
}

} // namespace

VoiceTools VoiceTools::find(const QString &searchPath)
{
    const QStringList folders = searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    VoiceTools tools;
    tools.sox = findProgram(QStringLiteral("sox"), folders);
    tools.lame = findProgram(QStringLiteral("lame"), folders);
    const QString festival = findProgram(QStringLiteral("festival"), folders);
    if (!festival.isEmpty() && hasHtsVoice(festival)) {
        tools.speaker = Speaker::FestivalHts;
        tools.speakerProgram = festival;
        return tools;
    }
    const QString espeak = findProgram(QStringLiteral("espeak-ng"), folders);
    if (!espeak.isEmpty()) {
        tools.speaker = Speaker::EspeakNg;
        tools.speakerProgram = espeak;
    }
    return tools;
}

VoiceTools VoiceTools::fromEnvironment()
{
    return find(qEnvironmentVariable("PATH"));
}

QString VoiceTools::missingMessage()
{
    return QStringLiteral("No voice is installed to make the recordings. Install the Debian packages "
                          "festival, festvox-us-slt-hts, sox and lame "
                          "(sudo apt install festival festvox-us-slt-hts sox lame); "
                          "espeak-ng can stand in for the first two.");
}
