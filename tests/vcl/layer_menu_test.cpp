// Pop-up menus with items that open menus of their own: read from a form resource, chosen with
// the keys as a player would, and named for a screen reader by their captions.
#include "layer_fixture.h"

#include "Menus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

namespace {

struct TChoices {
  std::vector<std::string> Calls;
  void Click(TObject* Sender) { Calls.push_back(static_cast<TComponent*>(Sender)->Name()); }
};

class LayerMenuTest : public LayerTest {
protected:
  void SetUp() override { Published.Handler("MenuClick", &F, &TChoices::Click); }

  // The open menu that is topmost, as the keys reach it.
  static QMenu* ActiveMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
  static void Key(Qt::Key K) {
    QMenu* menu = ActiveMenu();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, K);
    QApplication::processEvents();
  }

  TChoices F;
};

TEST_F(LayerMenuTest, AnItemHoldingItemsOpensThemAsAMenuOfItsOwnTwoDeep) {
  Open(R"(
object FormLayer: TFormLayer
  ClientWidth = 320
  ClientHeight = 240
  object PopupMenuA: TPopupMenu
    Caption = 'Menu'
    object MenuFirst: TMenuItem
      Caption = 'First'
      OnClick = MenuClick
    end
    object MenuLook: TMenuItem
      Caption = 'Look'
      object MenuCards: TMenuItem
        Caption = 'Cards'
        object MenuPlain: TMenuItem
          Caption = 'Plain'
          Checked = True
          OnClick = MenuClick
        end
        object MenuColours: TMenuItem
          Caption = 'Colours'
          OnClick = MenuClick
        end
      end
    end
  end
end
)");
  auto* menu = Find<TPopupMenu>("PopupMenuA");
  auto* look = Find<TMenuItem>("MenuLook");
  auto* cards = Find<TMenuItem>("MenuCards");
  ASSERT_EQ(menu->Items().size(), 2u) << "the nested items belong to their items, not the menu";
  ASSERT_EQ(look->Items(), (std::vector<TMenuItem*>{cards}));
  ASSERT_EQ(cards->Items().size(), 2u);
  EXPECT_TRUE(Find<TMenuItem>("MenuFirst")->Items().empty());

  // Down to Look, Right into it, Right into Cards, Down to Colours, Enter.
  const QPoint at = Form->Handle()->mapToGlobal(QPoint(20, 20));
  menu->Popup(at.x(), at.y(), true);
  QApplication::processEvents();
  Key(Qt::Key_Down);
  Key(Qt::Key_Right);
  ASSERT_NE(ActiveMenu(), nullptr);
  EXPECT_EQ(ActiveMenu()->title(), "Look") << "a screen reader names the menu by its item's caption";
  Key(Qt::Key_Right);
  EXPECT_EQ(ActiveMenu()->title(), "Cards");
  ASSERT_EQ(ActiveMenu()->actions().size(), 2);
  EXPECT_TRUE(ActiveMenu()->actions()[0]->isChecked());
  Key(Qt::Key_Down);
  Key(Qt::Key_Return);
  EXPECT_EQ(F.Calls, (std::vector<std::string>{"MenuColours"}));
  EXPECT_FALSE(menu->Visible()) << "choosing an item closes every menu";
}

// Items go in any order: an item that holds others, freed before them or after them.
TEST_F(LayerMenuTest, ItemsAndTheItemsTheyHoldAreFreedInEitherOrder) {
  Load(R"(
object FormLayer: TFormLayer
  object PopupMenuA: TPopupMenu
    object MenuLook: TMenuItem
      Caption = 'Look'
      object MenuA: TMenuItem
        Caption = 'A'
      end
      object MenuB: TMenuItem
        Caption = 'B'
      end
    end
  end
end
)");
  auto* look = Find<TMenuItem>("MenuLook");
  delete Find<TMenuItem>("MenuA");
  EXPECT_EQ(look->Items(), (std::vector<TMenuItem*>{Find<TMenuItem>("MenuB")}));
  delete look;
  EXPECT_TRUE(Find<TPopupMenu>("PopupMenuA")->Items().empty());
  // MenuB goes with the form, after the item that held it.
}

}  // namespace
