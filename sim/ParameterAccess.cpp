/*
 * Two rules that act on writes to a drive at one address, at different points of the write. The
 * servo rule is asked in allowsWrite, before the value is stored, while the DC rule reacts in
 * onWrite, once it has been. Both let requests for other addresses pass untouched.
 */
#include "ParameterAccess.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSim)

namespace sim {

namespace {
const ItemId kStore = parameter(0);
const ItemId kState = parameter(4);
const ItemId kLeaveState = parameter(13);
const ItemId kAccess = parameter(6);
const ItemId kAccessCode = parameter(67);
} // namespace

DcDriveState::DcDriveState(int address)
    : m_address(address)
{ }

std::vector<std::uint16_t> DcDriveState::eepromStores() const
{
    // The lock covers the copying, as onWrite may append from the simulator's thread meanwhile.
    const std::lock_guard lock(m_mutex);
    return m_stores;
}

void DcDriveState::onWrite(RuleContext &context, const Request &request)
{
    if (request.address != m_address)
        return;
    if (request.item == kLeaveState && request.value == 1) {
        context.setValue(m_address, kState, 0);
    } else if (request.item == kState && request.value == 1) {
        context.setValue(m_address, kState, 1);
    } else if (request.item == kStore) {
        qCInfo(lcSim) << "drive" << m_address << "stores its parameters in EEPROM";
        const std::lock_guard lock(m_mutex);
        m_stores.push_back(request.value);
    }
}

ServoParameterAccess::ServoParameterAccess(ParameterAccessSettings settings)
    : m_settings(settings)
{ }

bool ServoParameterAccess::allowsWrite(RuleContext &context, const Request &request)
{
    if (request.address != m_settings.address || request.item.kind != ItemKind::Parameter)
        return true;
    // P006 stays writable while the access is closed, or no write could open it again.
    if (request.item == kAccess)
        return true;
    if (request.item == kAccessCode)
        return request.value == m_settings.accessCode || request.value == 0;
    if (!m_settings.refusesWritesWhileClosed)
        return true;
    // An empty optional, as when no drive is there, equals no value, so the write is refused.
    return context.value(m_settings.address, kAccess) == m_settings.accessValue;
}

} // namespace sim
