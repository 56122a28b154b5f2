// Writes DEFAULT2.HCF and DEFAULT3.HCF into the folder given as the only
// argument.
#include "TemplateContent.h"

#include "file/ConfigFile.h"
#include "file/ProgramFolder.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: keelwise-templategen OUTPUT-FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // 0 gives the two-digit template and 1 the three-digit one. The first failure ends the run
    // with status 1, apart from the 2 for wrong usage; a template already written by then stays in
    // the folder.
    for (int digits : {0, 1}) {
        const QString path = keelwise::templatePath(folder, digits);
        const keelwise::FileResult result =
            keelwise::WriteConfigurationFile(keelwise::templateConfiguration(digits), path);
        if (!result.ok()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(result.message.text));
            return 1;
        }
    }
    return 0;
}
