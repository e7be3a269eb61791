#pragma once
#include <QDialog>
#include <cstdint>

class ClickPanel;
class QPushButton;

// The Bit Setter: one register of the port bit by bit, with each bit's
// signal name, connector pin and pin level; a click on a row flips that bit.
class BitSetter : public QDialog {
    Q_OBJECT
public:
    explicit BitSetter(QWidget* parent = nullptr);
    ~BitSetter() override;

    uint16_t BitPort = 0;
    uint8_t ConnectedMask = 0xFF;
    uint8_t InvertedMask = 0x00;

    ClickPanel* BitPanel[8] = {};    // Panel5, Panel8 .. Panel26
    ClickPanel* Func[8] = {};
    ClickPanel* Pin[8] = {};
    ClickPanel* PinState[8] = {};
    ClickPanel* State[8] = {};
    QPushButton* Button1 = nullptr;

    void SetBitSetterPort(uint16_t address);
    // Caption, masks, pin and function texts of register row 0 (data),
    // 1 (status) or 2 (control).
    void ShowRegister(int row);
    void RefreshBits();
    void State1Click(ClickPanel* panel);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
};

// The Bit Setter of the running program, or null when none exists.
extern BitSetter* runningBitSetter;
