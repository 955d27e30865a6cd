// The file-dialog filter of the dialogs that open a problem: both kinds of
// problem file first, then each alone.
#pragma once

inline constexpr const char kProblemFileFilter[] =
    "Training Sets and CSV Files (*.ts, *.csv)|*.ts;*.csv|Training Sets (*.ts)|*.ts|CSV Files (*.csv)|*.csv|"
    "All Files (*.*)|*.*|";
