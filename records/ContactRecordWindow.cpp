/*
 * Builds the customer and end-user windows from one row table and copies the fields between record
 * and boxes in both directions. Row k of kRows belongs to m_boxes[k], so building, loading and
 * saving agree through the index alone. The Variant supplies the window's name, title and help
 * context and the functions that read, write and name its file. The constructor leaves the boxes
 * empty, so loadRecord must run before the showing, or OK would write empty fields over the
 * record.
 */
#include "ContactRecordWindow.h"

#include "common/Paths.h"
#include "common/WindowHelpers.h"
#include "records/TextIds.h"

#include <QGridLayout>
#include <QLineEdit>

namespace {

// The boxes in record order, each with its label; the first eight on the company tab.
struct Row
{
    const char *box;
    const char *label;
    int textId;
    // A member pointer, so that one loop can reach a different field of the record in each row.
    QString tCustomer::*field;
};

const Row kRows[] = {
    {"txtCompany", "lblCompany", texts::CompanyLabel, &tCustomer::strCompany},
    {"txtAddress", "lblAddress", texts::AddressLabel, &tCustomer::strAddress},
    {"txtComplement", "lblComplement", texts::ComplementLabel, &tCustomer::strComplement},
    {"txtCity", "lblCity", texts::CityLabel, &tCustomer::strCity},
    {"txtState", "lblState", texts::StateLabel, &tCustomer::strState},
    {"txtZip", "lblZip", texts::ZipLabel, &tCustomer::strZip},
    {"txtCountry", "lblCountry", texts::CountryLabel, &tCustomer::strCountry},
    {"txtHomePage", "lblHomePage", texts::HomePageLabel, &tCustomer::strHomePage},
    {"txtName", "lblName", texts::NameLabel, &tCustomer::strName},
    {"txtFunction", "lblFunction", texts::FunctionLabel, &tCustomer::strFunction},
    {"txtDepartment", "lblDepartment", texts::DepartmentLabel, &tCustomer::strDepartment},
    {"txtTelephone", "lblTelephone", texts::TelephoneLabel, &tCustomer::strTelephone},
    {"txtCellular", "lblCellular", texts::CellularLabel, &tCustomer::strCellular},
    {"txtFax", "lblFax", texts::FaxLabel, &tCustomer::strFax},
    {"txtBip", "lblBip", texts::BipLabel, &tCustomer::strBip},
    {"txtEMail", "lblEMail", texts::EMailLabel, &tCustomer::strEMail},
};
// The loops run to m_boxes.size() and index kRows with the same k, so a new row needs a larger
// m_boxes as well.
static_assert(std::size(kRows) == 16);

const ContactRecordWindow::Variant kCustomer{"frmCustomer", texts::CustomerData, 53,
    File_ReadCustomer, File_WriteCustomer, ConcFileName_Customer};
const ContactRecordWindow::Variant kEndUser{"frmEndUser", texts::EndUserData, 54, File_ReadEndUser,
    File_WriteEndUser, ConcFileName_EndUser};

} // namespace

ContactRecordWindow::ContactRecordWindow(const Variant &variant)
    : RecordWindow(QLatin1String(variant.windowName), variant.titleId, variant.helpContext)
    , m_variant(variant)
{
    QGridLayout *tab = nullptr;
    for (std::size_t k = 0; k < m_boxes.size(); ++k) {
        // True at k = 0 and k = 8 only: rows 0..7 (txtCompany to txtHomePage) go to the first tab,
        // rows 8..15 (txtName to txtEMail) to the second.
        if (k % 8 == 0)
            tab = addTab(k == 0 ? texts::CompanyTab : texts::ContactTab);
        m_boxes[k] = namedWidget<QLineEdit>(kRows[k].box);
        m_boxes[k]->setFixedWidth(twipsToPixels(4500));
        addRow(tab, kRows[k].label, kRows[k].textId, m_boxes[k]);
    }

    addOkAndCancel([this] { return writeRecord(); });
    // Comes last because texts and hand cursors are given only to the widgets that exist by then.
    finishLoading();
}

void ContactRecordWindow::loadRecord()
{
    const tCustomer record = m_variant.read();
    for (std::size_t k = 0; k < m_boxes.size(); ++k)
        m_boxes[k]->setText(record.*kRows[k].field);
}

bool ContactRecordWindow::writeRecord()
{
    // Starts from a fresh record, not the stored one: a field without a row in kRows would not
    // keep its stored value.
    tCustomer record;
    for (std::size_t k = 0; k < m_boxes.size(); ++k)
        record.*kRows[k].field = m_boxes[k]->text();
    if (m_variant.write(record))
        return true;
    showFileNotWritten(m_variant.fileName());
    return false;
}

frmCustomer::frmCustomer()
    : ContactRecordWindow(kCustomer)
{ }

frmEndUser::frmEndUser()
    : ContactRecordWindow(kEndUser)
{ }
