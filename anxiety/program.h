// The screens of the inventory, created in their fixed order.
#pragma once

void CreateForms();
