/*
 * Supplies the model names and the contents of drop-down lists, partly from fixed tables and
 * partly from text files in the Drivers folder. The file-based loaders take a path from the
 * ConcFileName functions, read it through lines and hand the result to fill, which replaces the
 * old items. A missing file therefore shows up as an empty list, not as an error.
 * SortNumericComboBox works afterwards on whatever a list already holds.
 */
#include "common/Lists.h"

#include "common/DriveModels.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Paths.h"
#include "common/TextFile.h"

#include <QComboBox>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace {

// Fills a list from scratch with nothing selected.
void fill(QComboBox *combo, const QStringList &items)
{
    combo->clear();
    combo->addItems(items);
    // Adding items to an empty combo box selects the first one, so the selection is removed again
    // here.
    combo->setCurrentIndex(-1);
}

QStringList lines(const QString &path)
{
    // ConcFileName_AvailableVersions answers an unknown model with an empty path, which ends here
    // as no lines.
    if (path.isEmpty())
        return {};
    return readTextFileLines(resolveFileName(path)).value_or(QStringList());
}

void loadRatings(QComboBox *combo, const QString &path, const QString &model)
{
    QStringList items;
    for (const RatingEntry &entry : readRatingSection(path, model))
        items << entry.value;
    fill(combo, items);
}

// The number a text starts with, read with either decimal separator.
std::optional<double> leadingNumber(const QString &text)
{
    const QString local = AtualizaPontoFlutuanteConformeLocalizacao(trimBlanks(text));
    // Escaped because a bare "." in a pattern would match any character.
    const QString point = QRegularExpression::escape(QLocale().decimalPoint());
    // The text only has to start with a number: "12A" gives 12 and "7E" gives 7, since an exponent
    // needs digits, while "A12" gives nothing.
    const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+(%1[0-9]*)?|%1[0-9]+)([eE][+-]?[0-9]+)?").arg(point));
    const QRegularExpressionMatch match = number.match(local);
    return match.hasMatch() ? parseNumber(match.captured()) : std::nullopt;
}

} // namespace

QStringList driveModelList()
{
    return {model::KVX05, model::KVX07, model::KVX08, model::KVX09, model::ZRT03, model::ZRT04,
        model::ZRT05, model::YBN04, model::YBN05, model::DQV04};
}

const QStringList &knownDriveModels()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and begin() and end() of two calls belong to the same list.
    static const QStringList models{model::KVX02, model::DQVA03, model::KVX03, model::KVX04,
        model::KVX05, model::KVX06, model::KVX07, model::KVX08, model::KVX09, model::XKA01,
        model::ZRT03, model::ZRT04, model::YBN04, model::ZRT05, model::ZRT06, model::DQV04,
        model::YBN05};
    return models;
}

bool isKnownDriveModel(const QString &model)
{
    return knownDriveModels().contains(model);
}

bool isKnownDriveModelWithoutHyphen(const QString &model)
{
    return std::any_of(
        knownDriveModels().begin(), knownDriveModels().end(), [&](const QString &known) {
            // The known name loses its hyphen, not the text asked about: "KVX09" matches "KVX-09",
            // but "KVX-09" itself does not.
            return ExtractCharacter(known, QStringLiteral("-")) == model;
        });
}

QList<RatingEntry> readRatingSection(const QString &path, const QString &model)
{
    const QString sectionLine = u'[' + model + u']';
    QList<RatingEntry> entries;
    bool inSection = false;
    for (const QString &rawLine : lines(path)) {
        const QString line = trimBlanks(rawLine);
        if (!inSection) {
            inSection = line == sectionLine;
            continue;
        }
        // Any bracket line ends the section, even a second one for the same model, so only the
        // first section of a model is read.
        if (line.startsWith(u'['))
            break;
        if (line.isEmpty())
            continue;
        // The first "=" divides the line: "10=A=B" has the key "10" and the value "A=B".
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            entries.append({std::nullopt, line});
        else
            entries.append({trimBlanks(line.left(equals)), trimBlanks(line.mid(equals + 1))});
    }
    return entries;
}

QString ratingValue(const QString &path, const QString &model, const QString &key)
{
    for (const RatingEntry &entry : readRatingSection(path, model)) {
        // With duplicate keys the first entry wins. An entry without a key never matches, not even
        // when the key asked for is empty.
        if (entry.key == key)
            return entry.value;
    }
    return {};
}

void LoadComboBoxWithNumbers(QComboBox *cboDevice, int intStart, int intEnd)
{
    QStringList items;
    for (int number = intStart; number <= intEnd; ++number)
        items << FormatXX(number);
    fill(cboDevice, items);
}

void LoadComboBoxWithDriveType(QComboBox *cboDevice)
{
    fill(cboDevice, driveModelList());
}

void LoadComboBoxWithFirmwareVersion(QComboBox *cboDevice, const QString &strDriveType)
{
    QStringList items;
    for (const QString &rawLine : lines(ConcFileName_AvailableVersions(strDriveType))) {
        const QString line = trimBlanks(rawLine);
        if (line.contains(u'.'))
            items << line;
    }
    fill(cboDevice, items);
}

void LoadComboBoxWithNominalCurrent(QComboBox *cboDevice, const QString &strDriveType)
{
    loadRatings(cboDevice, ConcFileName_NominalCurrent(), strDriveType);
}

void LoadComboBoxWithNominalVoltage(QComboBox *cboDevice, const QString &strDriveType)
{
    loadRatings(cboDevice, ConcFileName_NominalVoltage(), strDriveType);
}

int FindIndexInCombobox(const QComboBox *cboDevice, const QString &strValue)
{
    for (int i = 0; i < cboDevice->count(); ++i) {
        if (cboDevice->itemText(i) == strValue)
            return i;
    }
    return -1;
}

void SortNumericComboBox(QComboBox *cboDevice)
{
    struct Item
    {
        QString text;
        std::optional<double> value;
    };
    QList<Item> items;
    for (int i = 0; i < cboDevice->count(); ++i)
        items.append({cboDevice->itemText(i), leadingNumber(cboDevice->itemText(i))});
    // Two items without numbers compare as equal, and the stable sort then keeps their order: "10
    // A", "off", "2 A", "auto" becomes "2 A", "10 A", "off", "auto".
    std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
        if (a.value && b.value)
            return *a.value < *b.value;
        return a.value.has_value() && !b.value.has_value();
    });
    // Only texts are rewritten. The current index and any item data stay with the position, not
    // with the text.
    for (int i = 0; i < items.size(); ++i)
        cboDevice->setItemText(i, items[i].text);
}
