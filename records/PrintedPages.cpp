/*
 * Prints the parts of the project documentation, each as a run of calls that write at the
 * printer's current line and move it down. The record parts hand their record to labelLine or
 * labelLines; the latter walks a table that pairs text ids with record members, so the order of a
 * table is the order on paper. Both pictures go through printPicture, which scales them to one
 * height. The drive, motor and parameter parts index guDrive by address, so it must hold the drive
 * records before they run. A part that fails leaves on the page what it had already printed.
 */
#include "PrintedPages.h"

#include "DataLogging.h"
#include "Pictures.h"
#include "common/DriveModels.h"
#include "common/Formatting.h"
#include "common/Printing.h"
#include "common/Records.h"
#include "common/Texts.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/ParameterFile.h"
#include "drivecomm/ParameterTable.h"
#include "platform/Printer.h"
#include "records/TextIds.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>

namespace {

const QString kFont = QStringLiteral("Times New Roman");
constexpr double kLeft = 2.5;
constexpr double kRecordValueX = 5.5; // application, customer and end user
constexpr double kDriveValueX = 6.5; // drive, motor and parameters
constexpr double kPictureHeight = 5.0;
// Colours as &H00BBGGRR.
constexpr qint32 kRed = 0x0000FF;
// The lowest byte is red here: 0x0000FF above prints red, while the same number as a QRgb would be
// blue. Green reads the same in both orders.
constexpr qint32 kGreen = 0x00FF00;
constexpr qint32 kBlack = 0;

void emptyLine(platform::Printer &printer)
{
    PrintOnlyCRLF(printer, 1);
}

void title(platform::Printer &printer, int textId)
{
    PrintLineXYCRLF(
        printer, languageText(textId), kLeft, printer.currentY(), kRed, kFont, 12, true, false);
}

void heading(platform::Printer &printer, int textId)
{
    PrintLineXYCRLF(
        printer, languageText(textId), kLeft, printer.currentY(), kGreen, kFont, 10, true, false);
}

// The label, then its value on the same line; each further line of the value on a line of
// its own at the value column.
void labelLine(platform::Printer &printer, int labelId, const QString &value, double valueX)
{
    // Printed without a line feed, so that the first line of the value still finds the same
    // currentY and lands beside the label.
    PrintLineXY(
        printer, languageText(labelId), kLeft, printer.currentY(), kBlack, kFont, 10, false, false);
    // The CR LF pair must come first in the pattern: "a\r\nb" then splits into two lines. With \r
    // tried first it would split into three, with an empty line printed in between.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // Splitting an empty value gives one empty string, so the loop runs once even then and moves
    // the print line below the label. Without that the next label would print over this one.
    for (const QString &line : value.split(lineBreak))
        PrintLineXYCRLF(printer, line, valueX, printer.currentY(), kBlack, kFont, 10, false, true);
}

// One printed line: the text id of its label and a pointer to the record member that holds its
// value. The same table therefore serves every record of its type.
template <typename Record> struct Field
{
    int labelId;
    QString Record::*value;
};

// N is deduced from the table, so an entry can be added or removed without keeping a count
// anywhere. A table of another record type does not compile.
template <typename Record, std::size_t N>
void labelLines(platform::Printer &printer, const Record &record, const Field<Record> (&fields)[N],
    double valueX)
{
    for (const Field<Record> &field : fields)
        labelLine(printer, field.labelId, record.*field.value, valueX);
}

// Used for the customer and the end user alike, as both are tCustomer records; a change here shows
// on both parts.
const Field<tCustomer> kCompany[] = {
    {texts::CompanyLabel, &tCustomer::strCompany},
    {texts::AddressLabel, &tCustomer::strAddress},
    {texts::ComplementLabel, &tCustomer::strComplement},
    {texts::CityLabel, &tCustomer::strCity},
    {texts::StateLabel, &tCustomer::strState},
    {texts::ZipLabel, &tCustomer::strZip},
    {texts::CountryLabel, &tCustomer::strCountry},
    {texts::HomePageLabel, &tCustomer::strHomePage},
};
const Field<tCustomer> kContact[] = {
    {texts::NameLabel, &tCustomer::strName},
    {texts::FunctionLabel, &tCustomer::strFunction},
    {texts::DepartmentLabel, &tCustomer::strDepartment},
    {texts::TelephoneLabel, &tCustomer::strTelephone},
    {texts::CellularLabel, &tCustomer::strCellular},
    {texts::FaxLabel, &tCustomer::strFax},
    {texts::BipLabel, &tCustomer::strBip},
    {texts::EMailLabel, &tCustomer::strEMail},
};
const Field<tDrive> kDrive[] = {
    {texts::AddressLabel, &tDrive::strAddress},
    {texts::DriveTypeLabel, &tDrive::strType},
    {texts::FirmwareVersionLabel, &tDrive::strFirmwareVersion},
    {texts::NominalVoltageLabel, &tDrive::strNominalVoltage},
    {texts::NominalCurrentLabel, &tDrive::strNominalCurrent},
    {texts::TagLabel, &tDrive::strTag},
    {texts::CommercialReferenceLabel, &tDrive::strCommercialReference},
    {texts::SerialNumberLabel, &tDrive::strSerialNumber},
};
// The short form of kDrive, printed above the parameter list to tell which drive the parameters
// belong to.
const Field<tDrive> kDriveIdentification[] = {
    {texts::AddressLabel, &tDrive::strAddress},
    {texts::DriveTypeLabel, &tDrive::strType},
    {texts::TagLabel, &tDrive::strTag},
};
const Field<tMotor> kMotor[] = {
    {texts::ManufacturerLabel, &tMotor::strManufacturer},
    {texts::MotorTypeLabel, &tMotor::strType},
    {texts::PowerLabel, &tMotor::strPower},
    {texts::SpeedLabel, &tMotor::strRotation},
    {texts::NumberOfPolesLabel, &tMotor::strNumberOfPoles},
    {texts::NominalVoltageLabel, &tMotor::strNominalVoltage},
    {texts::NominalCurrentLabel, &tMotor::strNominalCurrent},
    {texts::SerialNumberLabel, &tMotor::strSerialNumber},
};

// The customer and end-user parts differ only in the title and the record handed in; their layout
// is decided here alone.
void printContact(platform::Printer &printer, int titleId, const tCustomer &record)
{
    emptyLine(printer);
    title(printer, titleId);
    emptyLine(printer);
    heading(printer, texts::CompanyTab);
    labelLines(printer, record, kCompany, kRecordValueX);
    emptyLine(printer);
    heading(printer, texts::ContactTab);
    labelLines(printer, record, kContact, kRecordValueX);
}

// Its natural size in centimetres, at the picture's own resolution (96 dpi without one).
QSizeF naturalSize(const QImage &picture)
{
    // 300 pixels at 11811 dots per metre give 300 * 100 / 11811 = 2.54 cm; without a resolution 96
    // pixels give the same 2.54 cm. Each direction uses its own resolution, so a picture with
    // unequal ones keeps its true proportions.
    const auto centimetres = [](int pixels, int dotsPerMetre) {
        return dotsPerMetre > 0 ? pixels * 100.0 / dotsPerMetre : pixels * 2.54 / 96.0;
    };
    return {centimetres(picture.width(), picture.dotsPerMeterX()),
        centimetres(picture.height(), picture.dotsPerMeterY())};
}

// The picture 5 cm high at 2.5 cm, keeping its proportions; the print line moves below it.
bool printPicture(
    platform::Printer &printer, const QString &path, const QString &name, QString &failure)
{
    QImage picture;
    // An empty path is never handed to load. A missing or unreadable picture leaves the default
    // QSizeF, whose height is -1, so the one test below catches these cases along with a height of
    // zero, which would otherwise be divided by.
    const QSizeF natural = path.isEmpty() || !picture.load(path) ? QSizeF() : naturalSize(picture);
    if (natural.height() <= 0) {
        // Without a path there is no file to name, so the message falls back on the name the
        // caller gave.
        failure = languageText(texts::PictureNotRead)
            + (path.isEmpty() ? name : QDir::toNativeSeparators(path));
        qCWarning(lcData) << "no picture to print:" << (path.isEmpty() ? name : path);
        return false;
    }
    // One factor for both directions keeps the proportions: a picture of 8 by 10 cm gets 5 / 10 =
    // 0.5 and prints 4 by 5 cm. A smaller picture is enlarged the same way. The width has no limit
    // of its own, so a very wide picture prints wider than the text.
    const double k = kPictureHeight / natural.height();
    const double top = printer.paintPicture(
        picture, kLeft, printer.currentY(), natural.width() * k, natural.height() * k);
    // Counted from the top that paintPicture returned, not from the line asked for, so that the
    // next text lies below the picture wherever the printer placed it.
    printer.setCurrentY(top + natural.height() * k);
    return true;
}

} // namespace

void PrintApplicationData(platform::Printer &printer)
{
    const tApplication record = File_ReadApplication();
    emptyLine(printer);
    title(printer, texts::ApplicationData);
    emptyLine(printer);
    heading(printer, texts::ApplicationTab);
    labelLine(printer, texts::TitleLabel, record.strTitle, kRecordValueX);
    labelLine(printer, texts::VersionLabel, record.strVersion, kRecordValueX);
    labelLine(printer, texts::DateLabel, record.strDate, kRecordValueX);
    emptyLine(printer);
    heading(printer, texts::DescriptionTab);
    labelLine(printer, texts::DescriptionLabel, record.strDescription, kRecordValueX);
    emptyLine(printer);
    heading(printer, texts::CommentsTab);
    labelLine(printer, texts::CommentLabel, record.strComment, kRecordValueX);
}

void PrintCustomerData(platform::Printer &printer)
{
    printContact(printer, texts::CustomerData, File_ReadCustomer());
}

void PrintEndUserData(platform::Printer &printer)
{
    printContact(printer, texts::EndUserData, File_ReadEndUser());
}

void PrintDriveData(platform::Printer &printer, int &intDriveAddress)
{
    // The address is the index itself, with no offset, so the caller has to keep it within the
    // table.
    const tDrive &drive = guDrive[std::size_t(intDriveAddress)];
    emptyLine(printer);
    title(printer, texts::DriveData);
    emptyLine(printer);
    heading(printer, texts::DriveTab);
    labelLines(printer, drive, kDrive, kDriveValueX);
}

bool PrintDriveImage(platform::Printer &printer, int &intDriveAddress, QString &failure)
{
    const QString &model = guDrive[std::size_t(intDriveAddress)].strType;
    // The heading goes out before the picture is tried; when the picture fails, the heading stays
    // on the page with nothing below it.
    emptyLine(printer);
    heading(printer, texts::DriveImage);
    emptyLine(printer);
    // Only a model of the model list names a picture file.
    return printPicture(printer, drivePicturePath(model), model + QStringLiteral(".jpg"), failure);
}

void PrintMotorData(platform::Printer &printer, int &intDriveAddress)
{
    const tMotor motor = File_ReadMotor(intDriveAddress);
    // The drive's model decides the wording, as the motor record itself does not say which kind it
    // is. PrintMotorImage asks the same question, so that the texts and the picture agree.
    const bool servomotor = drivesServomotor(guDrive[std::size_t(intDriveAddress)].strType);
    emptyLine(printer);
    title(printer, servomotor ? texts::ServomotorData : texts::MotorData);
    emptyLine(printer);
    heading(printer, servomotor ? texts::Servomotor : texts::Motor);
    labelLines(printer, motor, kMotor, kDriveValueX);
}

bool PrintMotorImage(platform::Printer &printer, int &intDriveAddress, QString &failure)
{
    const bool servomotor = drivesServomotor(guDrive[std::size_t(intDriveAddress)].strType);
    emptyLine(printer);
    heading(printer, servomotor ? texts::ServomotorImage : texts::MotorImage);
    emptyLine(printer);
    // The name is left empty, so a message for an empty path would end after its text.
    return printPicture(printer, motorPicturePath(servomotor), {}, failure);
}

bool PrintParameters(platform::Printer &printer, int &intDriveAddress, QString &failure)
{
    const int address = intDriveAddress;
    const tDrive &drive = guDrive[std::size_t(address)];
    emptyLine(printer);
    title(printer, texts::Parameters);
    emptyLine(printer);
    heading(printer, texts::DriveTab);
    labelLines(printer, drive, kDriveIdentification, kDriveValueX);
    emptyLine(printer);
    heading(printer, texts::Parameters);

    // The identification is already printed at this point, so a run that ends here still shows
    // which drive had no driver. The message names model and firmware version, the two values to
    // look for.
    if (!ReadFile_Driver(address)) {
        failure
            = languageText(texts::DriverNotRead) + drive.strType + u' ' + drive.strFirmwareVersion;
        qCWarning(lcData) << "no driver to print the parameters of address" << address;
        return false;
    }
    // Comes after the driver: the driver settles which parameters exist, the project's file
    // supplies the contents printed below.
    ReadFile_ParametersXX(address, false);

    const tParameter &table = guParameter[std::size_t(address)];
    // The KVX-09's 990 and 991 only mirror P136 and P169.
    const bool mirrors = drive.strType == model::KVX09;
    // Offset of the next parameter from the left margin. It takes the values 0, 4, 8 and 12, which
    // print at 2.5, 6.5, 10.5 and 14.5 cm; the fourth raises it to 16, which is over 12, so the
    // line ends and it starts again at 0. Parameters that are skipped do not advance it, so they
    // leave no gap in the grid.
    double column = 0;
    for (int n = 0; n < kParameterCount; ++n) {
        if (!table.blnExists[std::size_t(n)] || (mirrors && (n == 990 || n == 991)))
            continue;
        PrintLineXY(printer, FormatPXXX(n) + QStringLiteral(" : "), column + kLeft,
            printer.currentY(), kBlack, kFont, 10, false, false);
        // Placed 0.2 cm after the end of the label just printed, which is where currentX stands,
        // so nothing may be printed between the two calls.
        PrintLineXY(printer, table.strContent[std::size_t(n)], printer.currentX() + 0.2,
            printer.currentY(), kBlack, kFont, 10, false, true);
        column += 4;
        if (column > 12) {
            column = 0;
            emptyLine(printer);
        }
    }
    return true;
}
