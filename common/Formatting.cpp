/*
 * Writes numbers in the notation of the user's locale, reads them back, and pads, trims and cuts
 * short texts. Formatting runs from formatPattern through formatDecimals to formatFixed, which
 * rounds on decimal text rather than on the binary value; FormatFirmwareVersion enters formatFixed
 * directly with a fixed point. parseNumber goes the other way and also answers isNumeric, so the
 * two agree on what a number is. The locale is asked afresh at each call, so a new default locale
 * takes effect at once; only compiled patterns are kept between calls.
 */
#include "common/Formatting.h"

#include <QLocale>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

QString localeDecimalPoint()
{
    return QLocale().decimalPoint();
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The width is a minimum: a text at or over it comes back whole, not cut.
QString padLeft(const QString &text, int width, QChar fill)
{
    return text.size() >= width ? text : QString(width - text.size(), fill) + text;
}

QString zeroPadded(int number, int width)
{
    // Widening to 64 bits first keeps std::abs defined for the lowest int, whose positive value an
    // int cannot hold. The sign goes on after the padding and does not count towards the width: -7
    // at width 2 gives "-07".
    const QString digits = padLeft(QString::number(std::abs(qint64(number))), width, u'0');
    return number < 0 ? u'-' + digits : digits;
}

// Adds one to a string of decimal digits ("199" gives "200", "99" gives "100").
QString incremented(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    // Reached when the carry ran through every digit. The text is then one character longer, which
    // formatFixed allows for by counting the decimals from the right.
    return u'1' + digits;
}

// The fixed-point digits of a finite value, rounded half away from zero on the shortest
// decimal text that reads back as the value, so that 2.675 counts as 2.675.
QString formatFixed(double value, int decimals, int minimumIntegerDigits, const QString &point)
{
    if (!std::isfinite(value))
        return {};
    decimals = std::max(decimals, 0);
    char buffer[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same double.
    // 2.675 gives "2.675e+00", so digits is "2675" and pointPosition 1; 0.05 gives "5e-02" and
    // pointPosition -1, which puts one zero between the point and the 5.
    const auto result = std::to_chars(
        buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const QString scientific = QString::fromLatin1(buffer, result.ptr - buffer);
    const qsizetype e = scientific.indexOf(u'e');
    const QString digits = scientific.left(e).remove(u'.');
    const int pointPosition = scientific.mid(e + 1).toInt() + 1;

    QString integerPart;
    QString fractionPart;
    if (pointPosition <= 0) {
        integerPart = QStringLiteral("0");
        fractionPart = QString(-pointPosition, u'0') + digits;
    } else if (pointPosition >= digits.size()) {
        integerPart = digits + QString(pointPosition - digits.size(), u'0');
    } else {
        integerPart = digits.left(pointPosition);
        fractionPart = digits.mid(pointPosition);
    }
    // The rounding below reads fractionPart[decimals], so one digit beyond the kept decimals has
    // to exist.
    if (fractionPart.size() <= decimals)
        fractionPart += QString(decimals + 1 - fractionPart.size(), u'0');

    // Integer and fraction digits are rounded as one string so that a carry crosses the point:
    // 9.996 at two decimals keeps "999", the 6 raises it to "1000", and the split from the right
    // gives "10" and "00".
    QString kept = integerPart + fractionPart.left(decimals);
    if (fractionPart[decimals] >= u'5')
        kept = incremented(kept);

    QString integerDigits = kept.left(kept.size() - decimals);
    const QString fractionDigits = kept.right(decimals);
    while (integerDigits.size() > 1 && integerDigits.startsWith(u'0'))
        integerDigits.remove(0, 1);
    // With a minimum of no integer digits the lone zero goes: 0.5 under the pattern "#.00" gives
    // ".50" on a point locale.
    if (integerDigits == u"0" && minimumIntegerDigits == 0)
        integerDigits.clear();
    integerDigits = padLeft(integerDigits, minimumIntegerDigits, u'0');

    static const QRegularExpression nonZeroDigit(QStringLiteral("[1-9]"));
    // The sign depends on the rounded digits, not on the value, so -0.001 at two decimals gives
    // "0.00" without a minus.
    const bool isZero = !kept.contains(nonZeroDigit);
    QString text = (value < 0 && !isZero) ? QStringLiteral("-") : QString();
    text += integerDigits;
    if (decimals > 0)
        text += point + fractionDigits;
    return text;
}

} // namespace

std::optional<double> parseNumber(const QString &text)
{
    const QString point = localeDecimalPoint();
    // Compiled once per decimal separator: the serial link parses a number at every read.
    thread_local QString patternPoint;
    thread_local QRegularExpression pattern;
    // Both variables belong to the calling thread, so no lock is needed; a changed separator
    // rebuilds the pattern.
    if (point != patternPoint) {
        patternPoint = point;
        // Without the escape, the "." of a point locale would match other characters too and let
        // "1x5" through.
        pattern.setPattern(QStringLiteral("^[+-]?([0-9]+(%1[0-9]*)?|%1[0-9]+)([eE][+-]?[0-9]+)?$")
                               .arg(QRegularExpression::escape(point)));
    }
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return std::nullopt;
    const QByteArray ascii = QString(trimmed).replace(point, QStringLiteral(".")).toLatin1();
    char *end = nullptr;
    const double value = std::strtod(ascii.constData(), &end);
    // A text that fits the pattern can still overflow: "1e999" reads as infinity and counts as no
    // number.
    if (end != ascii.constData() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isNumeric(const QString &text)
{
    return parseNumber(text).has_value();
}

QString formatDecimals(double value, int decimals, int minimumIntegerDigits)
{
    return formatFixed(value, decimals, minimumIntegerDigits, localeDecimalPoint());
}

QString formatPattern(double value, const QString &pattern)
{
    // "#####0.00" has one zero before the point and two characters after it, so 7 gives "7.00" on
    // a point locale. Each character after the point counts as a decimal, whatever it is.
    const qsizetype point = pattern.indexOf(u'.');
    const QString integerPattern = point < 0 ? pattern : pattern.left(point);
    const int minimumIntegerDigits = int(integerPattern.count(u'0'));
    const int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);
    QString text = formatDecimals(value, decimals, minimumIntegerDigits);
    if (point >= 0 && decimals == 0)
        text += localeDecimalPoint(); // "0." keeps its point
    return text;
}

QString FormatXX(int intNumber)
{
    return zeroPadded(intNumber, 2);
}

// The sign stands behind the letter: -5 gives "P-005".
QString FormatPXXX(int intP)
{
    return u'P' + zeroPadded(intP, 3);
}

QString FormatPXXXNew(int number)
{
    return zeroPadded(number, 3);
}

QString FormatXXX(int number)
{
    return zeroPadded(number, 3);
}

QString FormatStringVal(const QString &text, int intStringLength, const QString &strInsertChar)
{
    const QChar fill
        = (strInsertChar.isEmpty() || strInsertChar == u" ") ? QChar(u' ') : strInsertChar[0];
    return padLeft(text, intStringLength, fill);
}

QString FormatFirmwareVersion(double dblFV)
{
    double v = dblFV;
    QString letter;
    if (v >= 110 && v <= 119) {
        letter = QStringLiteral("B");
        v -= 110;
    } else if (v >= 130 && v <= 139) {
        letter = QStringLiteral("D");
        v -= 130;
    } else if (v >= 140 && v <= 149) {
        letter = QStringLiteral("E");
        v -= 140;
    }
    // 0 marks a value that is not between 0 and 1000, both ends excluded; no digits are written
    // for it.
    int integerDigits = 0;
    if (v > 0 && v < 10)
        integerDigits = 1;
    else if (v >= 10 && v < 100)
        integerDigits = 2;
    else if (v >= 100 && v < 1000)
        integerDigits = 3;
    // The point is fixed, so the stored text does not change with the user's locale. Rounding to
    // two decimals also removes the noise of the subtraction: 112.05 - 110 comes out slightly
    // under 2.05 and is still written "2.05".
    const QString number
        = integerDigits > 0 ? formatFixed(v, 2, integerDigits, QStringLiteral(".")) : QString();
    return letter + number;
}

QString ExtractCharacter(const QString &sFullString, const QString &sChar)
{
    if (sChar.isEmpty())
        return sFullString;
    const qsizetype at = sFullString.indexOf(sChar);
    return at < 0 ? sFullString : QString(sFullString).remove(at, sChar.size());
}

int CountCharacter(const QString &strString, const QString &strCharacter)
{
    if (strCharacter.size() != 1)
        return 0;
    return int(strString.count(strCharacter[0]));
}

QString ExtractStringFromString(
    const QString &strMainString, qint32 lngStartOccurrence, qint32 lngEndOccurrence)
{
    qsizetype start = 0;
    for (qint32 i = 0; i < lngStartOccurrence; ++i) {
        const qsizetype at = strMainString.indexOf(u'#', start);
        if (at < 0)
            return {};
        start = at + 1;
    }
    // The search goes on from start, so only the "#" after the opening one are counted here. In
    // "a#b#c" with occurrences 1 and 2, start is 2 and end becomes 4.
    qsizetype end = start;
    for (qint32 i = 0; i < lngEndOccurrence - lngStartOccurrence; ++i) {
        const qsizetype at = strMainString.indexOf(u'#', end);
        if (at < 0)
            return {};
        end = at + 1;
    }
    // end stands one past the closing "#", hence the extra 1: 4 - 2 - 1 leaves the single
    // character "b". Equal or reversed occurrences give a negative length and so an empty text.
    const qsizetype length = end - start - 1;
    return length <= 0 ? QString() : trimBlanks(strMainString.mid(start, length));
}

QString AtualizaPontoFlutuanteConformeLocalizacao(const QString &strStringOriginal)
{
    const bool localeUsesPoint = localeDecimalPoint() == u".";
    // One character is exchanged at most. "1.234,5" on a comma locale becomes "1,234,5", which
    // parseNumber refuses.
    const QChar from = localeUsesPoint ? u',' : u'.';
    const QChar to = localeUsesPoint ? u'.' : u',';
    QString text = strStringOriginal;
    const qsizetype at = text.indexOf(from);
    if (at >= 0)
        text[at] = to;
    return text;
}

QString regionalDate(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString regionalTime(const QTime &time)
{
    const QLocale locale;
    QString format = locale.timeFormat(QLocale::LongFormat);
    // The long format is the one with seconds, but it may carry the time zone mark "t"; the blank
    // left beside it is trimmed off below.
    format.remove(u't');
    return locale.toString(time, format.trimmed());
}

// Line breaks stay, unlike with QString::trimmed. In a text of blanks alone start runs up to end,
// the second loop does not run, and the result is empty.
QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

QString trimLeftBlanks(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    return text.mid(start);
}
