// Saves one kind of file over and over, marks A and B in turn, until it is killed; says "ready"
// once the first save is on disk. The fault tests kill it at a random moment.
#include "SaveKinds.h"

#include <QCoreApplication>
#include <cstdio>

using namespace vela::test::saves;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString kindName = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    Kind kind = Kind::Results;
    bool known = false;
    for (Kind k : {Kind::Results, Kind::Workbook, Kind::Settings, Kind::Csv})
        if (kindName == QLatin1String(name(k))) {
            kind = k;
            known = true;
        }
    if (!known)
        return 2;
    for (long i = 0;; ++i) {
        QString why;
        if (!write(kind, path, i % 2 ? 'B' : 'A', &why)) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(why));
            return 1;
        }
        if (i == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
