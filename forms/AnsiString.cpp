// Conversion between Windows-1251 bytes and UTF-8 through the toolkit's codecs.
#include "forms/AnsiString.h"

#include "forms/Text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
constexpr const char *kCodePage = "windows-1251";
}

AnsiString::AnsiString(const char *utf8) : AnsiString(FromUtf8(utf8)) {}

AnsiString AnsiString::FromBytes(std::string bytes) {
    AnsiString text;
    text.bytes_ = std::move(bytes);
    return text;
}

AnsiString AnsiString::FromUtf8(const std::string &utf8) {
    return fromQString(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string AnsiString::ToUtf8() const {
    return toQString(*this).toStdString();
}

AnsiString &AnsiString::operator+=(const AnsiString &other) {
    bytes_ += other.bytes_;
    return *this;
}

AnsiString IntToStr(int value) {
    return AnsiString::FromBytes(std::to_string(value));
}

QString toQString(const AnsiString &text) {
    QStringDecoder decoder(kCodePage);
    const std::string &bytes = text.Bytes();
    return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

AnsiString fromQString(const QString &text) {
    QStringEncoder encoder(kCodePage, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder(text);
    return AnsiString::FromBytes(bytes.toStdString());
}

QString toDisplayText(const AnsiString &text) {
    QString shown = toQString(text);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}
