// SPDX-License-Identifier: MIT
// The screens of the inventory, created in their fixed order.
#pragma once

void CreateForms();
