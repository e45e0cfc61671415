// SPDX-License-Identifier: MIT
// The instructions before part one.
#include "part1.h"

#include "dialog1.h"

TForm2 *Form2 = nullptr;

namespace {

// Built by a function of its own rather than in the constructor's initializer list, where
// g++ 12 at -O3 takes the clean-up of a half-built temporary for a read of uninitialized text.
TInstructionLayout partOneLayout() {
    return {
        .Form = {.ClientWidth = 340, .ClientHeight = 251, .Caption = "Тест Спилбергера-Ханина "},
        .Title = "Первая часть",
        .Memo = {3, 34, 333, 159},
        .Lines = {"    Вам будут предлагаться по очереди ",
                  "предложения , для  которых  Вы должны ", "выбрать соответствующее  утверждение ",
                  "из предложенных  в  зависимости  от  ",
                  "того ,  КАК   ВЫ   ЧУВСТВУЕТЕ  СЕБЯ   В  ", "ДАННЫЙ   МОМЕНТ.   Над вопросами ",
                  "долго не задумывайтесь — правильных  ",
                  "или  неправильных ответов здесь просто ", "нет."},
        .Ok = {46, 206, 99, 35},
        .Cancel = {197, 206, 99, 35}};
}

} // namespace

TForm2::TForm2() : TInstructionForm(partOneLayout()) {}

TForm *TForm2::QuestionScreen() const {
    return Form4;
}
