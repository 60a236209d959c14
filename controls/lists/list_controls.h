#pragma once

class FormControlRegistry;

// Lets form files name the list controls: "OwnerList" and "ListViewCtl".
void addListControls(FormControlRegistry &registry);
