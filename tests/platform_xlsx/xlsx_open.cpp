// Opens a workbook in a process of its own, for the memory test: prints
// "read" and the cells of the current sheet's used area, or the reason the
// workbook was refused.
//
//     xlsx_open FILE
#include "xlsxdocument.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: xlsx_open FILE\n");
        return 2;
    }
    const QXlsx::Document doc(QString::fromLocal8Bit(argv[1]));
    if (!doc.isLoadPackage()) {
        std::printf("%s\n", doc.errorString().toUtf8().constData());
        return 1;
    }
    std::printf("read %s\n", doc.dimension().toString().toUtf8().constData());
    return 0;
}
