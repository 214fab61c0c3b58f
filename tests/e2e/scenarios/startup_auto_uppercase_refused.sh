# Switches are compared byte for byte: "/AUTO" is no switch, so the second start is refused.
expect_second_start_refused /AUTO
