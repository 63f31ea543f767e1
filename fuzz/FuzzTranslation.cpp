// Translation files in any state (cut lines, wrong code page, binary): loaded, and every look-up
// gives a translation or the English text.
#include "FuzzSupport.h"
#include "translation/Translator.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vela::fuzz::ensureApplication();
    const QString dir = vela::fuzz::scratchFolder();
    QDir().mkpath(dir + QStringLiteral("/sys"));
    {
        QFile f(dir + QStringLiteral("/sys/Fuzz.txt"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    vela::translation::Translator t;
    t.setLogMissing(false);
    t.setProgramDirectory(dir);
    QString name = QStringLiteral("Fuzz");
    if (!t.LoadTranslationFile(name))
        return 0;
    for (const char* english : {"Connect", "&File", "Results I/O Error", "", "[", "]"})
        (void)t.TranslateText(QString::fromLatin1(english));
    return 0;
}
