# A second start without a switch while a panel runs is refused with the program's box.
expect_second_start_refused
