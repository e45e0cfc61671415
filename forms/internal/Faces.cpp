// SPDX-License-Identifier: MIT
// The designer's faces are Windows fonts; the installed faces with their metrics stand in for
// them, so that texts fit the boxes laid out for them.
#include "forms/internal/Faces.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <map>

namespace {

struct StandIns {
    QString designName;
    QStringList families;
};

const std::vector<StandIns> &standIns() {
    static const std::vector<StandIns> faces = {
        {QStringLiteral("MS Sans Serif"),
         {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")}},
        {QStringLiteral("MS Serif"),
         {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
          QStringLiteral("Times New Roman")}},
    };
    return faces;
}

QString findInstalled(const QString &designName) {
    static const QStringList installed = QFontDatabase::families();
    for (const StandIns &face : standIns()) {
        if (face.designName.compare(designName, Qt::CaseInsensitive) != 0)
            continue;
        for (const QString &family : face.families)
            if (installed.contains(family, Qt::CaseInsensitive))
                return family;
    }
    return designName;
}

} // namespace

void RegisterFaceSubstitutions() {
    for (const StandIns &face : standIns())
        QFont::insertSubstitutions(face.designName, face.families);
}

QString InstalledFamily(const QString &designName) {
    static std::map<QString, QString> found;
    auto family = found.find(designName);
    if (family == found.end())
        family = found.emplace(designName, findInstalled(designName)).first;
    return family->second;
}

QFont ScreenFont(int pixelHeight) {
    QFont font(InstalledFamily(QStringLiteral("MS Sans Serif")));
    font.setPixelSize(pixelHeight);
    return font;
}
