#pragma once

#include "RecordWindow.h"
#include "common/Records.h"

#include <array>

class QLineEdit;

// The customer and end-user records: one design built twice. Company, address, city ...
// on the first tab and the contact person on the second, one box per field in record
// order. OK writes the whole record file; Cancel, Esc and the close box leave it as it
// was. A record that cannot be written is named in a message and the window stays open
// with what was typed. Reads and writes MyProject's record files only.
class ContactRecordWindow : public RecordWindow
{
    Q_OBJECT

public:
    struct Variant
    {
        const char *windowName; // also the settings section
        int titleId;
        int helpContext;
        tCustomer (*read)();
        bool (*write)(const tCustomer &);
        QString (*fileName)();
    };

    explicit ContactRecordWindow(const Variant &variant);

protected:
    // Puts the record's sixteen fields into the sixteen boxes.
    void loadRecord();

private:
    bool writeRecord();

    Variant m_variant;
    std::array<QLineEdit *, 16> m_boxes; // txtCompany .. txtEMail
};

// The customer record, Customer.app.
class frmCustomer : public ContactRecordWindow
{
    Q_OBJECT

public:
    frmCustomer();
    void LoadCustomerDataIntoWindow() { loadRecord(); }
};

// The end user's record, EndUser.app.
class frmEndUser : public ContactRecordWindow
{
    Q_OBJECT

public:
    frmEndUser();
    void LoadEndUserDataIntoWindow() { loadRecord(); }
};
