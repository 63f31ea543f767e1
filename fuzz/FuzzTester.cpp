// The production tester's files as a lab may edit them: the input becomes, in turn, the type
// list, a type file, the standard list, a standard file and an instrument record; every read
// takes what it can and falls back to defaults, and a record made from them reads back.
#include "FuzzSupport.h"
#include "service/InstrumentSetup.h"
#include "tester/TesterFiles.h"
#include "tester/TesterRecord.h"

#include <QDir>
#include <QFile>

namespace {

void put(const QString& path, const uint8_t* data, size_t size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char*>(data), qint64(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vela::fuzz::ensureApplication();
    if (size > 32 * 1024)
        return 0;
    namespace paths = vela::tester::paths;
    const QString root = vela::fuzz::scratchFolder() + QStringLiteral("/Tester");
    QDir(root).removeRecursively();
    const QString type = QStringLiteral("Fuzz Type"), standard = QStringLiteral("Fuzz Standard");
    for (const QString& file : {paths::typeList(root), paths::typeFile(root, type), paths::standardList(root),
                                paths::standardFile(root, standard)})
        put(file, data, size);
    (void)vela::tester::loadTypeList(root);
    (void)vela::tester::loadStandardList(root);
    vela::service::SetupValues values;
    vela::tester::TesterConfig config;
    if (vela::tester::createRecord(root, type, standard, QStringLiteral("KN0805123412"), values, config)
        == vela::tester::RecordError::None)
        vela::tester::loadRecord(root, QStringLiteral("KN0805123412"), values, config);
    put(paths::record(root, QStringLiteral("KN0805123413")), data, size);
    vela::tester::loadRecord(root, QStringLiteral("KN0805123413"), values, config);
    return 0;
}
