// Drawing the script-built views: not drawn yet.

#include "engine/Files/Debug/DebugView_Model.h"

void DBGView::Draw() {}
void DBGSection::Draw() {}
void DBGValueControl::SaveToJson(json_object*) {}
void DBGValueControl::LoadFromJson(const char*, json_object*) {}
bool DBGValueControl::BeginValueRow(RValue*) { return false; }
void DBGValueControl::EndValueRow(bool) {}
void DBGButton::Draw() {}
void DBGCheckBox::Draw() {}
void DBGColour::Draw() {}
void DBGDropDown::Draw() {}
void DBGSameLine::Draw() {}
void DBGSlider::Draw() {}
void DBGSliderInt::Draw() {}
void DBGSprite::Draw() {}
void DBGSprite::SaveToJson(json_object*) {}
void DBGSprite::LoadFromJson(const char*, json_object*) {}
void DBGSpriteButton::Draw() {}
void DBGText::Draw() {}
void DBGTextInput::Draw() {}
void DBGTextSeparator::Draw() {}
void DBGWatch::Draw() {}
