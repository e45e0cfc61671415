// SPDX-License-Identifier: MIT
// The screens of the scale, created in their fixed order.
#pragma once

void CreateForms();
