// Keys are named by their keyboard scan codes: the set-1 make code, with 128 added for the
// extended keys (the arrows, right Control, keypad Enter...), 256 codes in all.
#pragma once

// Gives the numbers by which keys are looked up; keycount sizes the arrays they index, so a code
// must stay below 256. Codes follow the physical rows of the keyboard, not the alphabet, so key_a
// (30) to key_l (38) is a row and not a range of letters.
constexpr int keycount = 256;

constexpr int key_escape = 1;
constexpr int key_1 = 2;
// The digit row starts at 1, so 0 comes after 9, at code 11.
constexpr int key_0 = 11;
constexpr int key_minus = 12;
constexpr int key_equals = 13;
constexpr int key_backspace = 14;
constexpr int key_tab = 15;
constexpr int key_q = 16;
constexpr int key_p = 25;
constexpr int key_leftbracket = 26;
constexpr int key_rightbracket = 27;
constexpr int key_enter = 28;
constexpr int key_leftcontrol = 29;
constexpr int key_a = 30;
constexpr int key_l = 38;
constexpr int key_semicolon = 39;
constexpr int key_apostrophe = 40;
constexpr int key_grave = 41;
constexpr int key_leftshift = 42;
constexpr int key_backslash = 43;
constexpr int key_z = 44;
constexpr int key_m = 50;
constexpr int key_comma = 51;
constexpr int key_period = 52;
constexpr int key_slash = 53;
constexpr int key_rightshift = 54;
constexpr int key_space = 57;
constexpr int key_f1 = 59;
constexpr int key_f10 = 68;
constexpr int key_keypad7 = 71;
constexpr int key_keypad0 = 82;
constexpr int key_keypadcomma = 179;
// Extended codes are the plain key's code plus 128: Enter's 28 gives 156.
constexpr int key_keypadenter = 156;
constexpr int key_rightcontrol = 157;
constexpr int key_home = 199;
constexpr int key_up = 200;
constexpr int key_pageup = 201;
constexpr int key_left = 203;
constexpr int key_right = 205;
constexpr int key_end = 207;
constexpr int key_down = 208;
constexpr int key_pagedown = 209;
constexpr int key_insert = 210;
constexpr int key_delete = 211;
