#include "app/pick_dialog.h"

#include <cstdio>

namespace vz {

namespace {

constexpr int32_t kNothing = -1;

// The first character's code, or nothing for an empty field.
int32_t FirstCharacterCode(const std::string& text) {
  return text.empty() ? kNothing : static_cast<unsigned char>(text[0]);
}

// One character for the low 8 bits of `value`; code 0 cannot stand in an edit
// field and leaves it empty.
std::string CharacterText(int32_t value) {
  const auto code = static_cast<unsigned char>(value & 0xFF);
  return code == 0 ? std::string() : std::string(1, static_cast<char>(code));
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

int32_t StrToIntDef(const std::string& text, int32_t defaultValue) {
  size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos == text.size()) return defaultValue;

  if (text[pos] == '$') {
    ++pos;
    if (pos == text.size()) return defaultValue;
    uint32_t value = 0;
    for (; pos < text.size(); ++pos) {
      const int digit = HexDigitValue(text[pos]);
      if (digit < 0 || value > 0x0FFFFFFFu) return defaultValue;
      value = value * 16 + static_cast<uint32_t>(digit);
    }
    // Any 32-bit pattern is accepted: $FFFFFFFF reads as -1.
    return static_cast<int32_t>(value);
  }

  bool negative = false;
  if (text[pos] == '+' || text[pos] == '-') {
    negative = text[pos] == '-';
    ++pos;
  }
  if (pos == text.size()) return defaultValue;
  const int64_t limit = negative ? 2147483648LL : 2147483647LL;
  int64_t value = 0;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c < '0' || c > '9') return defaultValue;
    value = value * 10 + (c - '0');
    if (value > limit) return defaultValue;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

std::string DecimalText(int32_t value) {
  return std::to_string(value);
}

std::string HexText(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(value));
  return text;
}

TPickDlg::TPickDlg() = default;

void TPickDlg::DialogActivate() {
  PickTextMode = RadioButtonASCII.Checked ? 0 : RadioButtonDecimal.Checked ? 1 : 2;
}

// Each click converts the field from the notation it is in (PickTextMode)
// into the button's own; a value below 0 leaves the text as it is.
void TPickDlg::RadioButtonASCIIClick() {
  int32_t value = kNothing;
  if (PickTextMode == 1) value = StrToIntDef(Edit1, kNothing);
  if (PickTextMode == 2) value = StrToIntDef("$" + Edit1, kNothing);
  if (value >= 0) Edit1 = CharacterText(value);
}

void TPickDlg::RadioButtonDecimalClick() {
  int32_t value = kNothing;
  if (PickTextMode == 0) value = FirstCharacterCode(Edit1);
  if (PickTextMode == 2) value = StrToIntDef("$" + Edit1, kNothing);
  if (value >= 0) Edit1 = DecimalText(value);
}

void TPickDlg::RadioButtonHexClick() {
  int32_t value = kNothing;
  if (PickTextMode == 0) value = FirstCharacterCode(Edit1);
  if (PickTextMode == 1) value = StrToIntDef(Edit1, kNothing);
  if (value >= 0) Edit1 = HexText(value);
}

// The field is in the checked button's notation: an unchecked button losing
// the focus (arrow keys check the next button before they move the focus) says
// nothing about it.
void TPickDlg::RadioButtonASCIIExit() {
  if (RadioButtonASCII.Checked) PickTextMode = 0;
}
void TPickDlg::RadioButtonDecimalExit() {
  if (RadioButtonDecimal.Checked) PickTextMode = 1;
}
void TPickDlg::RadioButtonHexExit() {
  if (RadioButtonHex.Checked) PickTextMode = 2;
}

void TPickDlg::ClickRadio(RadioButton& button) {
  // A radio button that is already checked does not click again; the focus
  // still passes through it on its way back to the edit field.
  const bool changed = !button.Checked;
  RadioButtonASCII.Checked = &button == &RadioButtonASCII;
  RadioButtonDecimal.Checked = &button == &RadioButtonDecimal;
  RadioButtonHex.Checked = &button == &RadioButtonHex;
  if (&button == &RadioButtonASCII) {
    if (changed) RadioButtonASCIIClick();
    RadioButtonASCIIExit();
  } else if (&button == &RadioButtonDecimal) {
    if (changed) RadioButtonDecimalClick();
    RadioButtonDecimalExit();
  } else if (&button == &RadioButtonHex) {
    if (changed) RadioButtonHexClick();
    RadioButtonHexExit();
  }
}

}  // namespace vz
