# "/quick" only changes the slide speed: it does not let a second panel start.
expect_second_start_refused /quick
