// The 28 fields of settings.txt and the controls they belong to.
#include "machine/settingsfile.h"
#include "machine/setupnumbers.h"
#include "machine/setupwindow.h"
#include "machine/setupwindowcontrols.h"
#include "machine/textrecords.h"
#include "platform/runtimeerror.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {
// Gives the line-edit text, or the combo box's current text (its edit text, since every combo here
// is editable). Any other control gives an empty string, which numbersOutOfRange relies on when it
// passes check boxes and options.
QString textOf(const QWidget* control) {
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
    return {};
}

// The longest text the box holds; a longer one would be cut without a word
// and written back cut by the next Done.
int maxLengthOf(const QWidget* control) {
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->maxLength();
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        if (combo->lineEdit()) return combo->lineEdit()->maxLength();
    return 32767;
}

void setTextOf(QWidget* control, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control)) combo->setEditText(text);
}
}

// The order is the field order of settings.txt and must not follow the layout: depth comes before
// width here, and kerf is field 28.
QList<SetupWindow::SettingSlot> SetupWindow::settingSlots() const {
    using K = FieldKind;
    return {
        {K::CheckValue, lead_in, QStringLiteral("Use Lead-In/Lead-Out Cut")},
        {K::OptionValue, horizontal, QStringLiteral("Horizontal")},
        {K::OptionValue, vertical, QStringLiteral("Vertical")},
        {K::Text, lead_in_amount, QStringLiteral("Amount - inches")},
        {K::CheckValue, oversize_foam, QStringLiteral("Oversize Foam Blank")},
        {K::Text, foam_blank_depth, QStringLiteral("Depth - Inches")},
        {K::Text, foam_blank_width, QStringLiteral("Width - inches")},
        {K::Text, steps_per_inch, QStringLiteral("Steps per inch")},
        {K::Text, accel_rate, QStringLiteral("Accelerate - Hz/s")},
        {K::Text, max_speed, QStringLiteral("Max. Speed - Hz")},
        {K::Text, x1_dir, QStringLiteral("X1 Direction")},
        {K::Text, x1_step, QStringLiteral("X1 Step")},
        {K::Text, y1_dir, QStringLiteral("Y1 Direction")},
        {K::Text, y1_step, QStringLiteral("Y1 Step")},
        {K::Text, x2_dir, QStringLiteral("X2 Direction")},
        {K::Text, x2_step, QStringLiteral("X2 Step")},
        {K::Text, y2_dir, QStringLiteral("Y2 Direction")},
        {K::Text, y2_step, QStringLiteral("Y2 Step")},
        {K::Text, enable, QStringLiteral("Hot Wire Control")},
        {K::Text, port_address, QStringLiteral("Port Address")},
        {K::OptionValue, active_low, QStringLiteral("Active Low")},
        {K::OptionValue, active_high, QStringLiteral("Active High")},
        {K::CheckValue, lead_out, QStringLiteral("Reverse Lead-Out Cut")},
        {K::CheckValue, reverseX1, QStringLiteral("Reverse X1 Direction")},
        {K::CheckValue, reverseY1, QStringLiteral("Reverse Y1 Direction")},
        {K::CheckValue, reverseX2, QStringLiteral("Reverse X2 Direction")},
        {K::CheckValue, reverseY2, QStringLiteral("Reverse Y2 Direction")},
        {K::Text, kerf, QStringLiteral("Cutting Wire Diameter")},
    };
}

// One field per slot, in slot order, so reading the file back puts each field into the same
// control.
QList<RecordField> SetupWindow::recordFromControls() const {
    QList<RecordField> record;
    for (const SettingSlot& s : settingSlots()) {
        switch (s.kind) {
        case FieldKind::CheckValue:
            // Every check-box value goes out through a double, the last one
            // always did; whole values keep their plain form either way.
            record << RecordField::number(static_cast<double>(
                checkValue(static_cast<const QCheckBox*>(s.control))));
            break;
        case FieldKind::OptionValue:
            // Options are written as booleans rather than numbers, so a field read back goes
            // through optionValueFromField.
            record << RecordField::boolean(static_cast<const QRadioButton*>(s.control)->isChecked());
            break;
        case FieldKind::Text:
            record << RecordField::text(textOf(s.control));
            break;
        }
    }
    return record;
}

void SetupWindow::putFieldIntoControl(const SettingSlot& s, const QString& field) {
    switch (s.kind) {
    case FieldKind::CheckValue:
        setCheckValue(static_cast<QCheckBox*>(s.control), checkValueFromField(field));
        break;
    case FieldKind::OptionValue:
        setOptionValue(static_cast<QRadioButton*>(s.control), optionValueFromField(field));
        break;
    case FieldKind::Text:
        // Too long text raises before the control changes, so this control keeps its text. Fields
        // already put into earlier controls stay.
        if (field.size() > maxLengthOf(s.control)) raiseError(Err::TypeMismatch);
        setTextOf(s.control, field);
        break;
    }
}

// Only Text slots are checked, in field order, so the name returned is the earliest offending box.
// For example, steps_per_inch is found before kerf.
QString SetupWindow::boxWithUnstorableText() const {
    for (const SettingSlot& s : settingSlots())
        if (s.kind == FieldKind::Text && !fitsRecordText(textOf(s.control))) return s.boxName;
    return {};
}

// Steps per inch has its own range and message. The four lengths share lengthInRange. The
// sentences follow field order, so a bad depth is reported before a bad width.
QStringList SetupWindow::numbersOutOfRange() const {
    QStringList outOfRange;
    const QList<const QWidget*> lengths = {lead_in_amount, foam_blank_depth, foam_blank_width, kerf};
    for (const SettingSlot& s : settingSlots()) {
        const QString text = textOf(s.control);
        if (s.control == steps_per_inch && !stepsPerInchInRange(text))
            outOfRange << stepsPerInchOutOfRange(s.boxName, text);
        else if (lengths.contains(s.control) && !lengthInRange(text))
            outOfRange << lengthOutOfRange(s.boxName, text);
    }
    return outOfRange;
}
