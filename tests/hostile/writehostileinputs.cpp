// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the hostile inputs of hostileinputs.h into FOLDER/<fuzz target>/, where
// the fuzz replay reads them beside the stored regressions.
//   writehostileinputs FOLDER
#include "hostileinputs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

bool writeAll(const QString& folder, const QList<hostile::Input>& inputs)
{
    if (!QDir().mkpath(folder))
        return false;
    for (const hostile::Input& input : inputs) {
        QFile f(folder + QLatin1Char('/') + input.name);
        if (!f.open(QIODevice::WriteOnly) || f.write(input.bytes) != input.bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
            return false;
        }
    }
    return true;
}

// Each exercise file of the hostile lessons on its own.
QList<hostile::Input> exerciseInputs()
{
    QList<hostile::Input> inputs;
    for (const hostile::LessonInput& lesson : hostile::lessonInputs())
        for (const auto& [name, bytes] : lesson.files)
            inputs.append({lesson.name + u'-' + QFileInfo(name).fileName(), bytes});
    return inputs;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const bool ok = writeAll(root + QStringLiteral("/helpfile"), hostile::helpInputs())
        && writeAll(root + QStringLiteral("/helplayout"), hostile::helpInputs())
        && writeAll(root + QStringLiteral("/comment"), hostile::commentInputs())
        && writeAll(root + QStringLiteral("/bitmap"), hostile::bitmapInputs())
        && writeAll(root + QStringLiteral("/exercisefile"), exerciseInputs())
        && writeAll(root + QStringLiteral("/questionfile"), hostile::questionInputs());
    return ok ? 0 : 1;
}
