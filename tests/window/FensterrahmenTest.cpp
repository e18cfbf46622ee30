// SPDX-License-Identifier: GPL-3.0-or-later
// The window frame the program asks the window manager for: the card window with a system menu,
// minimise and maximise buttons, growing from its drawn size; the dialogs with a title and a close
// box only, of fixed size.
#include <QDialog>

#include "tests/testhilfe/gui/Fensterhilfe.h"

namespace folian::test {
namespace {

class Fensterrahmen : public Fenstertest {};

TEST_F(Fensterrahmen, KartenfensterHatSystemmenueMinimierenUndMaximieren) {
    const Qt::WindowFlags flags = Form().windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // It grows, but never below the drawn form.
    EXPECT_NE(Form().minimumSize(), Form().maximumSize());
    EXPECT_EQ(Form().centralWidget()->size(), QSize(626, 433));
}

TEST_F(Fensterrahmen, DialogeHabenTitelUndSchliessfeldOhneMinimierenUndMaximieren) {
    const QList<QDialog*> dialoge =
        Form().findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(dialoge.size(), 10);
    for (QDialog* dialog : dialoge) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        const Qt::WindowFlags flags = dialog->windowFlags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
        if (dialog->objectName() == QStringLiteral("BtnBottomDlg5")) {
            // The list grows with its columns; its default size is the smallest.
            EXPECT_EQ(dialog->minimumSize(), QSize(560, 409));
            continue;
        }
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    }
}

}  // namespace
}  // namespace folian::test
