/*
 * Makes the sign-in templates usable by handing registration on to each view's own Register, one
 * after another.
 */
#include "activities/sign/SignViews.h"

#include "activities/sign/DaySignViews.h"
#include "activities/sign/SignInDialog.h"
#include "activities/sign/UICashSignView.h"
#include "activities/sign/UISignView.h"

void SignViews::Register() {
  DaySignViews::Register();
  SignInDialog::Register();
  UISignView::Register();
  UICashSignView::Register();
}
