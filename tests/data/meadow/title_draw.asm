; The title's Draw: the game's name in the title font, and a line below it in
; the font drawn from signed distance fields, in the top-left corner.
    push.i.e 0
    conv.i.v
    call.i draw_set_font, 1
    popz.v
    push.s "Lanternhop"
    conv.s.v
    push.i.e 8
    conv.i.v
    push.i.e 8
    conv.i.v
    call.i draw_text, 3
    popz.v
    push.i.e 1
    conv.i.v
    call.i draw_set_font, 1
    popz.v
    push.s "follow the fireflies"
    conv.s.v
    push.i.e 36
    conv.i.v
    push.i.e 8
    conv.i.v
    call.i draw_text, 3
    popz.v
    exit.i
