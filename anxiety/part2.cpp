// SPDX-License-Identifier: MIT
// The instructions before part two.
#include "part2.h"

#include "dialog2.h"

TForm3 *Form3 = nullptr;

namespace {

// Built by a function of its own rather than in the constructor's initializer list, where
// g++ 12 at -O3 takes the clean-up of a half-built temporary for a read of uninitialized text.
TInstructionLayout partTwoLayout() {
    return {
        .Form = {.ClientWidth = 340, .ClientHeight = 241, .Caption = "Тест Спилбергера-Ханина "},
        .Title = "Вторая часть",
        .Memo = {4, 30, 332, 153},
        .Lines = {"    Вам будут предлагаться по очереди ",
                  "предложения , для  которых  Вы должны ", "выбрать соответствующее  утверждение ",
                  "из предложенных  в  зависимости  от  ", "того ,  КАК   ВЫ  ЧУВСТВУЕТЕ   СЕБЯ  ",
                  "ОБЫЧНО.  Над вопросами долго не ", "задумывайтесь — правильных  или  ",
                  "неправильных ответов здесь просто нет."},
        .Ok = {38, 197, 99, 35},
        .Cancel = {194, 197, 99, 35}};
}

} // namespace

TForm3::TForm3() : TInstructionForm(partTwoLayout()) {}

TForm *TForm3::QuestionScreen() const {
    return Form5;
}
