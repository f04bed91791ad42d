; The game's first bytecode, run at start after the compiled global script:
; the title and the number of starts as globals.
    push.s "Lanternhop"
    conv.s.v
    pop.v.v global.lh_title
    push.i.e 0
    conv.i.v
    pop.v.v global.lh_starts
    push.v global.lh_starts
    push.i.e 1
    add.v.i
    pop.v.v global.lh_starts
    exit.i
