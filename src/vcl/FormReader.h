// Reads a form resource: a text of nested objects, each with its class, its properties and its
// events, and creates the form's controls from it.
//
//   object FormExample: TFormExample
//     Caption = 'Example'
//     object ButtonOk: TButton
//       Left = 8
//       Anchors = [akTop, akRight]
//       OnClick = ButtonOkClick
//     end
//   end
#pragma once

#include "Classes.h"

#include <string>

class TForm;

// Reads the resource the published table names into Form: creates each object, sets its
// properties, assigns its events and fills the published field of the same name.
void ReadFormResource(TForm& Form, const TPublished& Published);

// The same from a text, for resources held elsewhere.
void ReadFormText(TForm& Form, const TPublished& Published, const std::string& Text);
