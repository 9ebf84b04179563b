#pragma once
// Registers every sign-in view and row for the templates: the seven-day
// views 23 and 24 (also with the view controller), the daily login coins
// dialog, the timed sign-in list and the cash sign-in tasks.

class SignViews {
 public:
  static void Register();
};
