#pragma once
// The Pick Character dialog as form state: its edit field, radio buttons and
// handlers. The platform shows it modally and calls the handlers as the user
// works it.
#include <cstdint>
#include <string>

namespace vz {

struct RadioButton {
  std::string Name;
  std::string Caption;
  bool Checked = false;
};

class TPickDlg {
 public:
  TPickDlg();

  std::string Caption = "Pick Character";
  std::string Label1 = "Character or ASCII value:";
  std::string Edit1;  // the edit field's text
  RadioButton RadioButtonASCII{"RadioButtonASCII", "ASCII", true};
  RadioButton RadioButtonDecimal{"RadioButtonDecimal", "decimal", false};
  RadioButton RadioButtonHex{"RadioButtonHex", "hex", false};
  std::string OKBtn = "OK";
  std::string CancelBtn = "Cancel";
  uint8_t PickTextMode = 0;  // 0 ASCII, 1 decimal, 2 hexadecimal

  void DialogActivate();
  void RadioButtonASCIIClick();
  void RadioButtonDecimalClick();
  void RadioButtonHexClick();
  void RadioButtonASCIIExit();
  void RadioButtonDecimalExit();
  void RadioButtonHexExit();

  // Clicking a radio button as a user does: it becomes the checked one, its
  // click handler runs, and the focus moving on to Edit1 runs its exit handler.
  void ClickRadio(RadioButton& button);
};

// Integer conversion of a text with a default: leading blanks, then an optional
// sign and decimal digits, or '$' and hexadecimal digits, within 32 bits.
int32_t StrToIntDef(const std::string& text, int32_t defaultValue);
std::string DecimalText(int32_t value);
std::string HexText(int32_t value);  // upper case, at least two digits

}  // namespace vz
